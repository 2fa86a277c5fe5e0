#pragma once

#include "app/candidate_lookups.h"
#include "entry/check_mode.h"
#include "entry/finding.h"

#include <QObject>

class QCheckBox;
class QTableView;
class QTextEdit;

namespace zenta {

class UiService;
class Part1Panel;
class CandidatesPanel;
class FiguresPanel;
class StateBinding;
namespace store {
class Table;
}

// The handlers of the identification box: the district number's exit, the
// box's exit and the Part I check with its look-ups.
class IdentificationHandlers : public QObject, public CandidateLookUps {
    Q_OBJECT
public:
    struct Controls {
        Part1Panel *part1;
        CandidatesPanel *candidates;
        FiguresPanel *figures;
        QCheckBox *chlavicka;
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

    void kc1_kontrola(entry::CheckMode mode);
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
