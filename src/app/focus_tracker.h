#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zenta {

// Follows the focus inside one window the way the window itself sees it:
// a message box or the busy window taking the focus for a while is no move,
// so leaving a field fires once, when the focus lands on another control of
// the same window.
class FocusTracker : public QObject {
    Q_OBJECT
public:
    explicit FocusTracker(QWidget *window);
    QWidget *current() const { return m_current; }
    // Whether `widget` is `container` or lies inside it.
    static bool inside(const QWidget *widget, const QWidget *container);

signals:
    void moved(QWidget *from, QWidget *to);

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    QWidget *m_window;
    QPointer<QWidget> m_current;
};

} // namespace zenta
