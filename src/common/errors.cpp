/*
 * Turns the exception now being handled into the text of an error box by rethrowing it inside a
 * local try. It must be called inside a catch block.
 */
#include "common/errors.h"

#include <new>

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

} // namespace zenta
