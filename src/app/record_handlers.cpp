/*
 * Runs the complete record check and the database reset. run gathers the state, figures, vote rows
 * and code lists with the grids hidden, and lets record::completeCheck judge them. It then shows
 * the result back through the state binding, fills the memo line by line, sets the verdict box and
 * rewrites the error-protocol table. erase_tablesClick resets figures, state fields and votes only
 * after a Yes, but always recounts the candidates and moves focus to the area field.
 */
#include "app/record_handlers.h"

#include "app/busy_scope.h"
#include "app/candidate_lookups.h"
#include "app/grid_home.h"
#include "app/protocol_memo.h"
#include "app/state_binding.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "record/complete_check.h"
#include "store/schema.h"
#include "store/table.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace zenta {

RecordHandlers::RecordHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables,
                               Peers peers, QObject *parent)
    : QObject(parent), m_ui(ui), m_busy(busy), m_c(controls), m_t(tables), m_p(peers) {
    connectGuarded(ui, m_c.checkButton, this, [this] { KontrolaZapisniceClick(); });
    connectGuarded(ui, m_c.eraseButton, this, [this] { erase_tablesClick(); });
}

record::RecordValues RecordHandlers::gather() {
    // The grids would repaint on every row of the reads.
    const std::initializer_list<QWidget *> grids = {m_c.municipalityGrid, m_c.gridIIIA, m_c.gridIIIB,
                                                    m_c.gridIV};
    for (QWidget *grid : grids)
        grid->setVisible(false);
    // The grids come back through ScopeExit, so they reappear even when a read throws partway.
    ScopeExit showGrids([grids] {
        for (QWidget *grid : grids)
            grid->setVisible(true);
    });
    record::RecordValues v;
    v.state = m_p.state.read();
    v.figures = m_p.state.readFigures();
    v.votesA = entry::voteRows(m_t.votesA);
    v.votesB = entry::voteRows(m_t.votesB);
    v.votesIV = entry::voteRows(m_t.votesIV);
    // The municipality rows are read after the state because they are selected by the state's OBEC
    // value.
    v.codeLists.municipalities = entry::municipalityRows(m_t.municipalities, v.state[store::stav::OBEC]);
    v.codeLists.areas = entry::areaRows(m_t.areas);
    v.codeLists.regions = entry::regionRows(m_t.regions);
    return v;
}

void RecordHandlers::show(const record::CompleteCheck &r) {
    m_p.state.showFigures(r.figures);
    m_p.state.storeAll(r.state);
    focusFinding(m_c.identification, r.focus, r.selectDistrict);
    if (r.headerCorrect)
        m_p.state.setHeaderCorrect(*r.headerCorrect);
    homeGrid(m_c.gridIIIA, m_t.votesA);
    homeGrid(m_c.gridIIIB, m_t.votesB);
    homeGrid(m_c.gridIV, m_t.votesIV);
}

void RecordHandlers::KontrolaZapisniceClick() { run(); }

bool RecordHandlers::run() {
    QTextEdit *memo = m_c.memo;
    // Rows are taken from logical lines; wrapping is only for display after.
    ScopeExit wrapAgain([memo] { memo->setLineWrapMode(QTextEdit::WidgetWidth); });
    record::CompleteCheck result;
    {
        // The check button stays disabled from clearing the memo until the verdict is set, so a
        // click cannot start a second run inside the first.
        DisabledWhile disabled(m_c.checkButton);
        memo->clear();
        memo->setLineWrapMode(QTextEdit::NoWrap);
        {
            BusyScope busy(m_busy);
            // completeCheck reports its messages through this callback, which shows each one as an
            // information dialog.
            result = record::completeCheck(gather(), [this](const QString &text) { m_ui.information(text); });
            show(result);
        }
        // Cleared before the lines are added so that a previous run's tick does not show beside
        // the new findings.
        m_c.verdict->setChecked(false);
        for (const QString &line : result.lines)
            appendMemoLine(memo, line);
        m_c.verdict->setChecked(result.withoutErrors);
    }
    m_ui.pause(300);
    // If completeCheck throws, this line is never reached: the memo stays cleared, the table keeps
    // its old rows, and wrapping is still restored.
    record::writeErrorProtocol(m_t.protocol, result.rows);
    return result.withoutErrors;
}

void RecordHandlers::erase_tablesClick() {
    if (m_ui.warningYesNo(QStringLiteral("Naozaj chcete vymazať databázu?")))
        resetValues();
    m_p.lookUps.pockand_pos();
    m_p.lookUps.pockand_predseda();
    m_c.identification.area->setFocus(Qt::OtherFocusReason);
}

void RecordHandlers::resetValues() {
    DisabledWhile disabled(m_c.eraseButton);
    BusyScope busy(m_busy);
    record::Figures figures = m_p.state.readFigures();
    // The candidate counts go back to 320 and 32 and are shown before the header preparation runs.
    figures.councilCandidates = QStringLiteral("320");
    figures.chairmanCandidates = QStringLiteral("32");
    m_p.state.showFigures(figures);
    m_p.header.priprava_zapisnice();

    const record::ClearedState cleared = record::clearedState(m_p.state.read());
    m_p.state.show(cleared.shown);
    // The cleared values are shown in full, but only the fields at kClearedPositions are written
    // to the state table.
    m_p.state.write(cleared.stored, record::kClearedPositions);
    record::clearVotes({&m_t.votesA, &m_t.votesB, &m_t.votesIV});

    // The totals are zeroed in the same figures copy read at the start, so the candidate counts
    // set above are kept when it is shown again.
    const QString zero = QStringLiteral("0");
    figures.councilTotalA = zero;
    figures.councilTotalB = zero;
    figures.councilTotal = zero;
    figures.chairmanTotal = zero;
    m_p.state.showFigures(figures);
}

} // namespace zenta
