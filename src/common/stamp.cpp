/*
 * Formats stamps with zero padding: the time 9:07:03 becomes "09:07.03", and the full stamp joins
 * the date and the time with a comma and two spaces.
 */
#include "common/stamp.h"

namespace zenta {

QString dateStamp(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString timeStamp(const QTime &time) { return time.toString(QStringLiteral("HH:mm.ss")); }

QString dateTimeStamp(const QDateTime &when) {
    return dateStamp(when.date()) + QStringLiteral(",  ") + timeStamp(when.time());
}

} // namespace zenta
