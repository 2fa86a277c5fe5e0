#include "common/stamp.h"

namespace zenta {

QString dateTimeStamp(const QDateTime &when) {
    return when.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(",  ") +
           when.toString(QStringLiteral("HH:mm.ss"));
}

} // namespace zenta
