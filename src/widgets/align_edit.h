#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

namespace zenta {

// Single-line edit for counts typed from a paper form: only the digits 0-9
// and Backspace get through as typed characters, everything else typed is
// dropped (letters, blanks, signs, Enter, and the Ctrl+C/V/X/Z shortcuts).
// Text set by the program or pasted through the context menu is not
// filtered. Keys that type nothing (arrows, Delete, Home, End, Tab) work as
// in any edit, and every key press still reaches event filters and the
// keyDown signal first.
//
// As the ordinary edit of the desktop the forms were typed on, the edit
// selects its whole text whenever the keyboard or the program brings the
// focus into it (Enter, the arrows, Tab, a page change, the window's first
// focus), so what is typed next replaces the text; a mouse click places the
// caret. Coming back to the window after a message box leaves the caret and
// the selection of the field that had the focus as they were.
class TAlignEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Alignment alignment READ alignment WRITE setAlignment)
public:
    enum Alignment { LeftJustify, RightJustify, Center };
    Q_ENUM(Alignment)

    explicit TAlignEdit(QWidget *parent = nullptr);

    Alignment alignment() const { return m_alignment; }
    // Re-aligns the text at once; the text itself stays. The same value
    // again does nothing.
    void setAlignment(Alignment alignment);

    // Whether a key event would pass the filter as a typed character.
    static bool passesFilter(const QKeyEvent *event);

signals:
    // Every key press, before the filter decides about its character.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    Alignment m_alignment = LeftJustify;
    bool m_leftWithWindow = false;  // the focus last went with the whole window
};

} // namespace zenta
