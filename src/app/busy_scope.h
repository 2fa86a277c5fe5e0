#pragma once

#include "app/main_window.h"

namespace zenta {

// The busy window for the length of a long operation, switched off however
// the operation ends.
class BusyScope {
public:
    explicit BusyScope(FormT10 *form, const QString &text = QStringLiteral("on")) : m_form(form) {
        m_form->pracujem_1(text);
    }
    ~BusyScope() { m_form->pracujem_1(QStringLiteral("off")); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    FormT10 *m_form;
};

} // namespace zenta
