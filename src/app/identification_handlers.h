#pragma once

#include "entry/check_mode.h"

#include <QObject>

class QCheckBox;
class QTableView;
class QTextEdit;

namespace zenta {

class UiService;
class Part1Panel;
class CandidatesPanel;
class FiguresPanel;
namespace store {
class Table;
}

// The handlers of the identification box: the district number's exit, the
// box's exit and the Part I check with its look-ups.
class IdentificationHandlers : public QObject {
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
        store::Table &state;          // stav
    };

    IdentificationHandlers(UiService &ui, Controls controls, Tables tables, QObject *parent = nullptr);

    void kc1_kontrola(entry::CheckMode mode);
    void Button7Click();
    void MaskEdit3Exit();
    void pockand_pos();
    void pockand_predseda();
    void pocet_vol_poslancov();

private:
    entry::ReportFn reporter(entry::CheckMode mode);

    UiService &m_ui;
    Controls m_c;
    Tables m_t;
};

} // namespace zenta
