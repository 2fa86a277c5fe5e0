#include "common/guard.h"

#include <QDebug>
#include <QMetaObject>

namespace zenta {

void reportFailure(UiService *ui) {
    try {
        throw;
    } catch (const ActionAborted &) {
    } catch (const ActionError &e) {
        if (ui)
            ui->error(e.message());
    } catch (const std::bad_alloc &) {
        if (ui)
            ui->error(QStringLiteral("Nedostatok pamäte. Akcia sa nedokončila."));
    } catch (const std::exception &e) {
        if (ui)
            ui->error(QStringLiteral("Neočakávaná chyba: %1").arg(QString::fromLocal8Bit(e.what())));
    }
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
