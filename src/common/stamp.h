#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace zenta {

// "dd.mm.yyyy" and "hh:nn.ss", the two halves of every stamp.
QString dateStamp(const QDate &date);
QString timeStamp(const QTime &time);
// "dd.mm.yyyy,  hh:nn.ss" — the clock's text and the record's stamp.
QString dateTimeStamp(const QDateTime &when);

} // namespace zenta
