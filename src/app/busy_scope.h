#pragma once

#include <QString>

namespace zenta {

// What a long operation needs of the main window: the busy window
// `pracujem_1` with "on", "off" or a status text.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void pracujem_1(const QString &text) = 0;
};

// The busy window for the length of a long operation, switched off however
// the operation ends.
class BusyScope {
public:
    explicit BusyScope(BusyIndicator &busy, const QString &text = QStringLiteral("on")) : m_busy(busy) {
        m_busy.pracujem_1(text);
    }
    ~BusyScope() { m_busy.pracujem_1(QStringLiteral("off")); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    BusyIndicator &m_busy;
};

} // namespace zenta
