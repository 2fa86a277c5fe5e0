#include "common/guard.h"

#include <QDebug>
#include <QMetaObject>

namespace zenta {

bool runAction(UiService &ui, const std::function<void()> &action) {
    try {
        action();
        return true;
    } catch (const ActionAborted &) {
        return false;
    } catch (const ActionError &e) {
        ui.error(e.message());
        return false;
    } catch (const std::bad_alloc &) {
        ui.error(QStringLiteral("Nedostatok pamäte. Akcia sa nedokončila."));
        return false;
    } catch (const std::exception &e) {
        ui.error(QStringLiteral("Neočakávaná chyba: %1").arg(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void runQueued(UiService &ui, QObject *context, std::function<void()> action) {
    QMetaObject::invokeMethod(
        context, [&ui, action = std::move(action)] { runAction(ui, action); }, Qt::QueuedConnection);
}

} // namespace zenta
