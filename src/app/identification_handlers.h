#pragma once

#include "app/candidate_lookups.h"
#include "entry/check_mode.h"
#include "entry/finding.h"
#include "entry/identification.h"

#include <QObject>

class QLineEdit;
class QTableView;
class QTextEdit;

namespace zenta {

class UiService;
class Part1Panel;
class StateBinding;
namespace store {
class Table;
}

// The edits of the identification box that a Part I finding sends the focus
// back to.
struct IdentificationEdits {
    QLineEdit *area;          // MaskEdit1
    QLineEdit *municipality;  // MaskEdit2
    QLineEdit *district;      // MaskEdit3
};
// Moves the focus to the edit of the finding; a wrong district is selected
// to be typed over when `selectDistrict` says so.
void focusFinding(const IdentificationEdits &edits, entry::IdentificationFocus focus, bool selectDistrict);

// The handlers of the identification box: the district number's exit, the
// box's exit and the Part I check with its look-ups.
class IdentificationHandlers : public QObject, public CandidateLookUps {
    Q_OBJECT
public:
    struct Controls {
        Part1Panel *part1;       // Button7 and the edits the focus goes back to
        QTextEdit *memo;         // RichEdit1
        QTableView *municipalityGrid;  // DBGrid2
    };
    struct Tables {
        store::Table &regions;        // Table1
        store::Table &municipalities; // Table2
        store::Table &areas;          // Table3
    };

    IdentificationHandlers(UiService &ui, Controls controls, Tables tables, StateBinding &state,
                           QObject *parent = nullptr);

    // The Part I check; true when the header is correct (the flag as it was
    // when the check stops at the district).
    bool kc1_kontrola(entry::CheckMode mode);
    void Button7Click();
    void MaskEdit3Exit();
    void pockand_pos() override;
    void pockand_predseda() override;
    void pocet_vol_poslancov();

private:
    void report(entry::CheckMode mode, const entry::Findings &findings);

    UiService &m_ui;
    Controls m_c;
    Tables m_t;
    StateBinding &m_state;
};

} // namespace zenta
