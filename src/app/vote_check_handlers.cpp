/*
 * Runs the check numbers of pages III.A, III.B and IV and places a quick entry's vote in its grid
 * cell. Each check reads the row and figures from the controls and computes results over a vote
 * table with entry::. It writes the findings to the memo, applies the results to the row and
 * figures, shows them, refreshes the candidate counts through the look-ups and finally stores the
 * check positions. The council buttons run both halves and then K07; page IV's button runs KČ4 and
 * then K09.
 */
#include "app/vote_check_handlers.h"

#include "app/bottom_panels.h"
#include "app/busy_scope.h"
#include "app/candidate_lookups.h"
#include "app/grid_home.h"
#include "app/page_votes.h"
#include "app/protocol_memo.h"
#include "app/state_binding.h"
#include "common/guard.h"
#include "common/numbers.h"
#include "common/ui_service.h"
#include "entry/vote_checks.h"
#include "entry/vote_entry.h"
#include "record/complete_check.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"
#include "widgets/vote_grid.h"

#include <QPushButton>

namespace zenta {

using namespace store::stav;

VoteCheckHandlers::VoteCheckHandlers(UiService &ui, Controls controls, Tables tables, Peers peers,
                                     QObject *parent)
    : QObject(parent), m_ui(ui), m_c(controls), m_t(tables), m_p(std::move(peers)) {
    connectGuarded(ui, m_c.pageIIIA->computeButton, this, [this] { Button14Click(); });
    connectGuarded(ui, m_c.pageIIIB->computeButton, this, [this] { Button16Click(); });
    connectGuarded(ui, m_c.pageIV->computeButton, this, [this] { Button15Click(); });
    connectGuarded(ui, m_c.quickEntry->Button11, this, [this] { Button11Click(); });
}

void VoteCheckHandlers::councilChecks(bool secondHalf) {
    CouncilVotesPage *page = secondHalf ? m_c.pageIIIB : m_c.pageIIIA;
    QWidget *gridA = m_c.pageIIIA->grid;
    QWidget *gridB = m_c.pageIIIB->grid;
    // The grids would repaint on every row of the walk.
    gridA->setVisible(false);
    gridB->setVisible(false);
    ScopeExit showGrids([&] {
        gridA->setVisible(true);
        gridB->setVisible(true);
    });

    store::Table &votes = secondHalf ? m_t.votesB : m_t.votesA;
    // The row and figures come from the controls, not from the table, so values typed but not yet
    // stored take part in the checks.
    record::StateRow row = m_p.state.read();
    record::Figures figures = m_p.state.readFigures();
    const entry::CouncilChecks r =
        entry::computeCouncilChecks(votes, secondHalf, row[PL_HL_ZAST], figures.councilCandidates);
    for (const entry::Finding &f : r.findings)
        appendMemoLine(m_c.memo, f.memoLine);
    // The row and figures are changed in place; only this half's check positions are then shown
    // and stored.
    record::applyCouncilChecks(r, secondHalf, row, figures);
    const auto &positions = secondHalf ? kChecksIIIB : kChecksIIIA;
    m_p.state.show(row, positions);
    m_p.state.showFigures(figures);
    homeGrid(page->grid, votes);
    m_p.lookUps.pockand_pos();
    m_p.lookUps.pockand_predseda();
    // store reads the check positions back from the controls that show has just set, so the table
    // receives exactly what is shown.
    m_p.state.store(positions);
}

void VoteCheckHandlers::kc4_kontrola() {
    ChairmanVotesPage *page = m_c.pageIV;
    page->grid->setVisible(false);
    ScopeExit showGrid([page] { page->grid->setVisible(true); });

    // Same steps as councilChecks, over the chairman table and the chairman candidates.
    record::StateRow row = m_p.state.read();
    record::Figures figures = m_p.state.readFigures();
    const entry::ChairmanChecks r =
        entry::computeChairmanChecks(m_t.votesIV, row[PL_HL_PRED], figures.chairmanCandidates);
    for (const entry::Finding &f : r.findings)
        appendMemoLine(m_c.memo, f.memoLine);
    record::applyChairmanChecks(r, row, figures);
    m_p.state.show(row, kChecksIV);
    m_p.state.showFigures(figures);
    m_p.lookUps.pockand_pos();
    m_p.lookUps.pockand_predseda();
    homeGrid(page->grid, m_t.votesIV);
    m_p.state.store(kChecksIV);
}

void VoteCheckHandlers::k07() {
    const record::Figures figures = m_p.state.readFigures();
    // Each finding of the council total check is shown in its own box, one after another.
    for (const entry::Finding &f :
         entry::checkCouncilTotal(m_p.state.text(PL_HL_ZAST), figures.seats, figures.councilTotal))
        m_ui.information(f.boxText);
}

void VoteCheckHandlers::k09() {
    const record::Figures figures = m_p.state.readFigures();
    for (const entry::Finding &f : entry::checkChairmanTotal(m_p.state.text(PL_HL_PRED), figures.chairmanTotal))
        m_ui.information(f.boxText);
}

void VoteCheckHandlers::computeCouncil(CouncilVotesPage *page) {
    {
        DisabledWhile disabled(page->computeButton);
        BusyScope busy(m_p.busy);
        // Both halves are recomputed whichever council page's button was pressed, and K07 runs
        // after both.
        councilChecks(false);  // kc3a_kontrola
        councilChecks(true);   // kc3b_kontrola
        k07();
    }
    page->nextButton->setFocus(Qt::OtherFocusReason);
}

void VoteCheckHandlers::Button14Click() {
    computeCouncil(m_c.pageIIIA);
}

void VoteCheckHandlers::Button16Click() {
    computeCouncil(m_c.pageIIIB);
}

void VoteCheckHandlers::Button15Click() {
    DisabledWhile disabled(m_c.pageIV->computeButton);
    BusyScope busy(m_p.busy);
    kc4_kontrola();
    k09();
}

void VoteCheckHandlers::Button11Click() {
    QuickEntryPanel *q = m_c.quickEntry;
    // Each edit is given back the number it parsed to, so the plan sees the normalised vote text.
    const int votes = toInt(q->MaskEdit10->text().trimmed());
    q->MaskEdit10->setText(QString::number(votes));
    const int candidate = toInt(q->MaskEdit9->text().trimmed());
    q->MaskEdit9->setText(QString::number(candidate));

    const entry::QuickEntryPlan plan =
        entry::planQuickEntry(candidate, votes, q->MaskEdit10->text(),
                              m_p.state.readFigures().councilCandidates, m_p.state.text(PL_HL_ZAST));
    // A message may beep first; when the plan asks for it, each information box is followed by the
    // focus returning to the candidate edit.
    for (const entry::EntryMessage &m : plan.messages) {
        if (m.beep)
            m_ui.beep();
        if (m.kind == entry::EntryMessage::Information)
            m_ui.information(m.text);
        else
            m_ui.message(m.text);
        if (plan.refocusCandidate && m.kind == entry::EntryMessage::Information)
            q->MaskEdit9->setFocus(Qt::OtherFocusReason);
    }
    // Nothing is written when the plan stops or names no cell.
    if (plan.stop || !plan.target)
        return;

    const store::VoteCell cell = *plan.target;
    const bool partA = cell.table == store::TableId::VotesA;
    m_p.showCouncilPage(partA);
    CouncilVotesPage *page = partA ? m_c.pageIIIA : m_c.pageIIIB;
    store::Table &table = partA ? m_t.votesA : m_t.votesB;
    // The table is moved to the target row before editing; any exception cancels the edit and is
    // passed on, so the table is not left in edit mode.
    table.moveTo(cell.row);
    try {
        table.edit();
        table.storeText(cell.field, q->MaskEdit10->text());
        // The grid's current cell is set before the post so that the grid shows the cell just
        // written.
        if (QAbstractItemModel *model = page->grid->model())
            page->grid->setCurrentIndex(model->index(cell.row, cell.field));
        page->grid->setFocus(Qt::OtherFocusReason);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    // The focus returns to the candidate edit, ready for the next entry.
    q->MaskEdit9->setFocus(Qt::OtherFocusReason);
}

} // namespace zenta
