#pragma once

#include <QDateTime>
#include <QString>

namespace zenta {

// "dd.mm.yyyy,  hh:nn.ss" — the clock's text and the record's stamp.
QString dateTimeStamp(const QDateTime &when);

} // namespace zenta
