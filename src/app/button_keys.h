#pragma once

#include <QObject>

class QWidget;

namespace zenta {

// Enter and keypad Enter press the focused push button of a window, as
// Space does: a push button outside a dialog leaves Enter to its parents,
// so the key arrives at the window, which presses the button for it.
class EnterPressesButton : public QObject {
    Q_OBJECT
public:
    // Watches `window`; the object lives as long as the window.
    explicit EnterPressesButton(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

} // namespace zenta
