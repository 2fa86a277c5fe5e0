/*
 * Parses integers strictly by hand. tryToInt reports success, toInt throws ConversionError on the
 * same failures, and normalizeNumber rewrites a field's text through toInt.
 */
#include "common/numbers.h"

#include "common/errors.h"

namespace zenta {

ConversionError::ConversionError(const QString &rejected)
    : ActionError(QStringLiteral("'%1' is not a valid integer value").arg(rejected)),
      m_rejected(rejected) {}

bool tryToInt(const QString &text, int *value) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign are both refused here, and *value is left untouched on every
    // failure.
    if (i == n)
        return false;
    std::int64_t acc = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        acc = acc * 10 + (c - u'0');
        // Stops once the value cannot fit even as the magnitude of INT32_MIN, so acc never
        // overflows; 2147483648 still passes here for "-2147483648".
        if (acc > std::int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        acc = -acc;
    // "+2147483648" gets through the loop and is refused only here.
    if (acc > INT32_MAX || acc < INT32_MIN)
        return false;
    *value = static_cast<int>(acc);
    return true;
}

int toInt(const QString &text) {
    int value = 0;
    if (!tryToInt(text, &value))
        throw ConversionError(text);
    return value;
}

// "007" gives "7" and "-0" gives "0", while an empty text gives emptyValue without any parsing.
QString normalizeNumber(const QString &text, const QString &emptyValue) {
    if (text.isEmpty())
        return emptyValue;
    return QString::number(toInt(text));
}

} // namespace zenta
