#pragma once

#include <QLineEdit>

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
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    Alignment m_alignment = LeftJustify;
};

} // namespace zenta
