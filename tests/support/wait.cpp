/*
 * The condition is checked before the deadline, so a condition that already holds returns true at
 * once, even with a zero timeout.
 */
#include "support/wait.h"

#include <QDeadlineTimer>
#include <QThread>

namespace zenta::test {

bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int stepMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(static_cast<unsigned long>(stepMs));
    }
    return true;
}

} // namespace zenta::test
