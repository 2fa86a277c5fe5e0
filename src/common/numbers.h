#pragma once

#include <QString>
#include <cstdint>

namespace zenta {

// Strict decimal conversion: an optional sign followed by digits, nothing
// else (no blanks), within the range of a 32-bit signed integer. Throws
// ConversionError with the rejected text otherwise.
int toInt(const QString &text);

// Same rules, without throwing.
bool tryToInt(const QString &text, int *value);

// Text of a field after leaving it: empty becomes `emptyValue`, otherwise the
// decimal text of its integer value (drops leading zeros). Throws
// ConversionError for a text that is not a number.
QString normalizeNumber(const QString &text, const QString &emptyValue);

} // namespace zenta
