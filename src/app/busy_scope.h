#pragma once

#include "app/busy_indicator.h"

namespace zenta {

// The busy window for the length of a long operation, switched off however
// the operation ends.
class BusyScope {
public:
    explicit BusyScope(BusyIndicator *busy, const QString &text = QStringLiteral("on")) : m_busy(busy) {
        m_busy->pracujem_1(text);
    }
    ~BusyScope() { m_busy->pracujem_1(QStringLiteral("off")); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyIndicator *m_busy;
};

} // namespace zenta
