/*
 * Reports focus moves within one window. Qt's application-wide focusChanged signal is filtered to
 * widgets of that window, and moved carries the previously tracked widget. The QPointer turns that
 * widget into null if it has since been destroyed.
 */
#include "app/focus_tracker.h"

#include <QApplication>

namespace zenta {

FocusTracker::FocusTracker(QWidget *window) : QObject(window), m_window(window) {
    connect(qApp, &QApplication::focusChanged, this, &FocusTracker::onFocusChanged);
}

bool FocusTracker::inside(const QWidget *widget, const QWidget *container) {
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

void FocusTracker::onFocusChanged(QWidget *, QWidget *now) {
    // Focus going to another window, or to no widget, leaves m_current unchanged, so the eventual
    // return is no move.
    if (!now || now->window() != m_window || now == m_current)
        return;
    QWidget *from = m_current;
    m_current = now;
    emit moved(from, now);
}

} // namespace zenta
