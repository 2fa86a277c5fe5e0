/*
 * Catches the failures of user actions at the handler boundary and shows their messages through
 * the UiService, either at once or after the waiting events.
 */
#include "common/guard.h"

#include <QDebug>
#include <QMetaObject>

namespace zenta {

void reportFailure(UiService *ui) {
    const std::optional<QString> message = failureMessage();
    if (message && ui)
        ui->error(*message);
}

bool runAction(UiService &ui, const std::function<void()> &action) {
    try {
        action();
        return true;
    } catch (const std::exception &) {
        reportFailure(&ui);
        return false;
    }
}

void runQueued(UiService &ui, QObject *context, std::function<void()> action) {
    QMetaObject::invokeMethod(
        context, [&ui, action = std::move(action)] { runAction(ui, action); }, Qt::QueuedConnection);
}

} // namespace zenta
