#pragma once

#include "entry/check_mode.h"

#include <QObject>
#include <functional>

class QTextEdit;

namespace zenta {

class UiService;
class FormT10;
namespace store {
class Table;
}

// Check numbers KČ3A-KČ3H and KČ4 with the vote totals, the vote-total
// checks K07 and K09, the three "Vypočítať" buttons and the quick entry.
class VoteCheckHandlers : public QObject {
    Q_OBJECT
public:
    VoteCheckHandlers(UiService &ui, FormT10 *form);

    // The mode flag is taken for symmetry; these always write to the memo.
    void kc3a_kontrola(entry::CheckMode mode);
    void kc3b_kontrola(entry::CheckMode mode);
    void kc4_kontrola(entry::CheckMode mode);
    void k07(entry::CheckMode mode);
    void k09(entry::CheckMode mode);
    void Button14Click();
    void Button16Click();
    void Button15Click();
    void Button11Click();

private:
    void councilChecks(bool secondHalf);
    void computeCouncil(QWidget *button, QWidget *focusAfter);
    void report(entry::CheckMode mode, const QString &box, const QString &line);

    UiService &m_ui;
    FormT10 *m_form;
};

} // namespace zenta
