#pragma once

#include <QByteArray>
#include <QString>

namespace zenta::cp1250 {

// Central European Windows code page, the code page of every table.
QString decode(QByteArrayView bytes);
// Characters with no place in the code page become '?'.
QByteArray encode(QStringView text);

} // namespace zenta::cp1250
