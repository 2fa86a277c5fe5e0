#pragma once

#include <QObject>
#include <functional>

class QTextEdit;

namespace zenta {

class UiService;
class BusyIndicator;
class StateBinding;
class CandidateLookUps;
class CouncilVotesPage;
class ChairmanVotesPage;
class QuickEntryPanel;
namespace store {
class Table;
}

// Check numbers KČ3A-KČ3H and KČ4 with the vote totals, the vote-total
// checks K07 and K09, the three "Vypočítať" buttons and the quick entry.
class VoteCheckHandlers : public QObject {
    Q_OBJECT
public:
    struct Controls {
        CouncilVotesPage *pageIIIA;
        CouncilVotesPage *pageIIIB;
        ChairmanVotesPage *pageIV;
        QuickEntryPanel *quickEntry;
        QTextEdit *memo;  // RichEdit1
    };
    struct Tables {
        store::Table &votesA;
        store::Table &votesB;
        store::Table &votesIV;
    };
    struct Peers {
        StateBinding &state;
        CandidateLookUps &lookUps;
        BusyIndicator &busy;
        // Makes the page of III.A (true) or III.B active from code.
        std::function<void(bool partA)> showCouncilPage;
    };

    // Wires the three "Vypočítať" buttons and the quick entry's button.
    VoteCheckHandlers(UiService &ui, Controls controls, Tables tables, Peers peers, QObject *parent = nullptr);

private:
    // KČ3A-KČ3H and KČ4 write their findings to the memo; K07 and K09 show
    // theirs in boxes.
    void kc4_kontrola();
    void k07();
    void k09();
    // "Vypočítať" on III.A, III.B and IV.
    void Button14Click();
    void Button16Click();
    void Button15Click();
    // The quick entry's vote goes into its grid cell.
    void Button11Click();
    void councilChecks(bool secondHalf);
    void computeCouncil(CouncilVotesPage *page);

    UiService &m_ui;
    Controls m_c;
    Tables m_t;
    Peers m_p;
};

} // namespace zenta
