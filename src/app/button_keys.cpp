/*
 * Lets Enter and keypad Enter press the focused push button of one window. The filter is installed
 * on the window itself and clicks the button that has the focus there.
 */
#include "app/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace zenta {

EnterPressesButton::EnterPressesButton(QWidget *window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool EnterPressesButton::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Only an enabled button of this same window is pressed. In any other case the key passes on
    // untouched.
    auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
    if (!button || button->window() != m_window || !button->isEnabled())
        return false;
    // A held key presses once, as Space does.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

} // namespace zenta
