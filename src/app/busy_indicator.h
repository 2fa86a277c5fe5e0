#pragma once

#include <QString>

namespace zenta {

// The busy window as the handlers see it: "on", "off" or a status text.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void pracujem_1(const QString &text) = 0;
};

} // namespace zenta
