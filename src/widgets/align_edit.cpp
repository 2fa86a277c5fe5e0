#include "widgets/align_edit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace zenta {
namespace {

Qt::Alignment toQt(TAlignEdit::Alignment alignment) {
    switch (alignment) {
    case TAlignEdit::RightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignEdit::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignEdit::LeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

bool isDigitText(const QString &text) {
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

// Ctrl with a letter types a control character on the systems this program
// came from (Ctrl+V is character 22), so such keys count as typed even where
// the platform reports them without text. AltGr (Ctrl+Alt) types ordinary
// characters and is judged by its text.
bool isControlLetter(const QKeyEvent *event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && event->key() >= Qt::Key_A &&
           event->key() <= Qt::Key_Z;
}

} // namespace

TAlignEdit::TAlignEdit(QWidget *parent) : QLineEdit(parent) { QLineEdit::setAlignment(toQt(m_alignment)); }

void TAlignEdit::setAlignment(Alignment alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(toQt(alignment));
}

bool TAlignEdit::passesFilter(const QKeyEvent *event) {
    if (isControlLetter(event))
        return false;
    // Backspace and Delete are editing keys even where the platform gives
    // them a control character as text (Delete comes as character 127).
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    return text.isEmpty() || isDigitText(text);
}

bool TAlignEdit::event(QEvent *e) {
    // The edit claims keys such as Ctrl+V for its own shortcuts before they
    // arrive as key presses. A key the filter drops is not claimed: it comes
    // through as an ordinary key press (and is dropped there) unless the
    // window has a shortcut for it.
    if (e->type() == QEvent::ShortcutOverride && !passesFilter(static_cast<QKeyEvent *>(e)))
        return QWidget::event(e);
    return QLineEdit::event(e);
}

void TAlignEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    bool select = false;
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        select = true;
        break;
    case Qt::ActiveWindowFocusReason:
        // The window's first focus, or a field the program chose while a
        // message box was up; not the field that simply had the focus when
        // the window was left.
        select = !m_leftWithWindow;
        break;
    default:  // the mouse, a closed popup or menu
        break;
    }
    m_leftWithWindow = false;
    if (select)
        selectAll();
}

void TAlignEdit::focusOutEvent(QFocusEvent *e) {
    m_leftWithWindow = e->reason() == Qt::ActiveWindowFocusReason;
    QLineEdit::focusOutEvent(e);
}

void TAlignEdit::keyPressEvent(QKeyEvent *e) {
    emit keyDown(e->key(), e->modifiers());
    if (!passesFilter(e)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TAlignEdit::inputMethodEvent(QInputMethodEvent *e) {
    // Characters composed by an input method are typed characters too.
    const QString commit = e->commitString();
    QString digits;
    for (QChar c : commit)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    if (digits == commit) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(digits, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

} // namespace zenta
