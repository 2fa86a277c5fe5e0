/*
 * Routes Up, Down and Enter presses in mapped fields to the moves registered for them, through
 * this object as an event filter on each field.
 */
#include "app/key_flow.h"

#include <QKeyEvent>
#include <QWidget>

namespace zenta {

void KeyFlow::map(QWidget *field, Move up, Move down, Move enter) {
    // Mapping a field again replaces its earlier moves.
    m_moves.insert(field, {std::move(up), std::move(down), std::move(enter)});
    field->installEventFilter(this);
}

bool KeyFlow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto it = m_moves.constFind(watched);
    if (it == m_moves.constEnd())
        return false;
    const Move *move = nullptr;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
        move = &it->up;
        break;
    case Qt::Key_Down:
        move = &it->down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        move = &it->enter;
        break;
    default:
        return false;
    }
    // An empty move passes the key on to the field, as Up does in MaskEdit1.
    if (!*move)
        return false;
    (*move)();
    // Returning true consumes the key, so the field does not act on it as well.
    return true;
}

KeyFlow::Move focusTo(QWidget *target) {
    return [target] { target->setFocus(Qt::OtherFocusReason); };
}

} // namespace zenta
