#include "common/guard.h"

#include <QDebug>
#include <QMetaObject>

namespace zenta {

std::optional<QString> failureMessage() {
    try {
        throw;
    } catch (const ActionAborted &) {
        return std::nullopt;
    } catch (const ActionError &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Nedostatok pamäte. Akcia sa nedokončila.");
    } catch (const std::exception &e) {
        return QStringLiteral("Neočakávaná chyba: %1").arg(QString::fromLocal8Bit(e.what()));
    }
}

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
