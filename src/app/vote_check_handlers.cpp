#include "app/vote_check_handlers.h"

#include "app/bottom_panels.h"
#include "app/busy_scope.h"
#include "app/identification_handlers.h"
#include "app/main_window.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "common/guard.h"
#include "common/numbers.h"
#include "common/ui_service.h"
#include "entry/vote_checks.h"
#include "entry/vote_entry.h"
#include "app/protocol_memo.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"
#include "widgets/vote_grid.h"

#include <QPushButton>
#include <QTabWidget>

namespace zenta {

using store::TableId;

namespace {

// Puts a grid on its first row and first vote column.
void homeGrid(QTableView *grid, store::Table &table) {
    table.first();
    if (QAbstractItemModel *model = grid->model())
        grid->setCurrentIndex(model->index(0, 1));
}

} // namespace

VoteCheckHandlers::VoteCheckHandlers(UiService &ui, FormT10 *form) : QObject(form), m_ui(ui), m_form(form) {
    CouncilVotesPage *a = form->pageIIIA();
    CouncilVotesPage *b = form->pageIIIB();
    ChairmanVotesPage *iv = form->pageIV();
    for (int i = 0; i < 4; ++i) {
        connect(a->kc[i], &QLineEdit::textChanged, iv->recap3[i], &QLineEdit::setText);
        connect(b->kc[i], &QLineEdit::textChanged, iv->recap3[4 + i], &QLineEdit::setText);
    }
    auto guarded = [this](void (VoteCheckHandlers::*handler)()) {
        return [this, handler] { runAction(m_ui, [this, handler] { (this->*handler)(); }); };
    };
    connect(a->computeButton, &QPushButton::clicked, this, guarded(&VoteCheckHandlers::Button14Click));
    connect(b->computeButton, &QPushButton::clicked, this, guarded(&VoteCheckHandlers::Button16Click));
    connect(iv->Button15, &QPushButton::clicked, this, guarded(&VoteCheckHandlers::Button15Click));
    connect(form->quickEntry()->Button11, &QPushButton::clicked, this, guarded(&VoteCheckHandlers::Button11Click));
}

void VoteCheckHandlers::report(entry::CheckMode mode, const QString &box, const QString &line) {
    if (mode == entry::CheckMode::Interactive)
        m_ui.information(box);
    else if (mode == entry::CheckMode::Protocol)
        appendMemoLine(m_form->protocol()->RichEdit1, line);
}

void VoteCheckHandlers::councilChecks(bool secondHalf) {
    CouncilVotesPage *page = secondHalf ? m_form->pageIIIB() : m_form->pageIIIA();
    QWidget *gridA = m_form->pageIIIA()->grid;
    QWidget *gridB = m_form->pageIIIB()->grid;
    // The grids would repaint on every row of the walk.
    gridA->setVisible(false);
    gridB->setVisible(false);
    ScopeExit showGrids([&] {
        gridA->setVisible(true);
        gridB->setVisible(true);
    });

    store::Table &votes = m_form->table(secondHalf ? TableId::VotesB : TableId::VotesA);
    const entry::CouncilChecks r = entry::computeCouncilChecks(
        votes, secondHalf, m_form->part2()->MaskEdit7->text(), m_form->candidates()->p_poslancov->text());
    for (const QString &line : r.lines)
        appendMemoLine(m_form->protocol()->RichEdit1, line);
    for (int i = 0; i < 4; ++i)
        page->kc[i]->setText(QString::number(r.checkNumbers[size_t(i)]));
    page->totalField->setText(QString::number(r.total));
    FiguresPanel *figures = m_form->figures();
    figures->phl_3->setText(QString::number(qint64(toInt(m_form->pageIIIA()->totalField->text())) +
                                            toInt(m_form->pageIIIB()->totalField->text())));
    homeGrid(page->grid, votes);
    m_form->identification()->pockand_pos();
    m_form->identification()->pockand_predseda();

    const int first = secondHalf ? store::stav::KC3A + 4 : store::stav::KC3A;
    store::updateRow(m_form->table(TableId::Stav), {{first, page->kc[0]->text()},
                                                   {first + 1, page->kc[1]->text()},
                                                   {first + 2, page->kc[2]->text()},
                                                   {first + 3, page->kc[3]->text()}});
}

void VoteCheckHandlers::kc3a_kontrola(entry::CheckMode) { councilChecks(false); }

void VoteCheckHandlers::kc3b_kontrola(entry::CheckMode) { councilChecks(true); }

void VoteCheckHandlers::kc4_kontrola(entry::CheckMode) {
    ChairmanVotesPage *page = m_form->pageIV();
    page->DBGrid8->setVisible(false);
    ScopeExit showGrid([page] { page->DBGrid8->setVisible(true); });

    store::Table &votes = m_form->table(TableId::VotesIV);
    const entry::ChairmanChecks r = entry::computeChairmanChecks(votes, m_form->part2()->MaskEdit8->text(),
                                                                 m_form->candidates()->p_predsedov->text());
    for (const QString &line : r.lines)
        appendMemoLine(m_form->protocol()->RichEdit1, line);
    page->Edit4->setText(QString::number(r.checkNumber));
    m_form->figures()->phl_4->setText(QString::number(r.total));
    m_form->identification()->pockand_pos();
    m_form->identification()->pockand_predseda();
    homeGrid(page->DBGrid8, votes);
    store::updateRow(m_form->table(TableId::Stav), {{store::stav::KC4, page->Edit4->text()}});
}

void VoteCheckHandlers::k07(entry::CheckMode mode) {
    const auto findings = entry::checkCouncilTotal(m_form->part2()->MaskEdit7->text(),
                                                   m_form->figures()->p_vol_poslancov->text(),
                                                   m_form->figures()->phl_3->text());
    for (const auto &f : findings)
        report(mode, f.boxText, f.memoLine);
}

void VoteCheckHandlers::k09(entry::CheckMode mode) {
    const auto findings =
        entry::checkChairmanTotal(m_form->part2()->MaskEdit8->text(), m_form->figures()->phl_4->text());
    for (const auto &f : findings)
        report(mode, f.boxText, f.memoLine);
}

void VoteCheckHandlers::computeCouncil(QWidget *button, QWidget *focusAfter) {
    {
        DisabledWhile disabled(button);
        BusyScope busy(m_form);
        kc3a_kontrola(entry::CheckMode::Protocol);
        kc3b_kontrola(entry::CheckMode::Protocol);
        k07(entry::CheckMode::Interactive);
    }
    focusAfter->setFocus(Qt::OtherFocusReason);
}

void VoteCheckHandlers::Button14Click() {
    computeCouncil(m_form->pageIIIA()->computeButton, m_form->pageIIIA()->nextButton);
}

void VoteCheckHandlers::Button16Click() {
    computeCouncil(m_form->pageIIIB()->computeButton, m_form->pageIIIB()->nextButton);
}

void VoteCheckHandlers::Button15Click() {
    DisabledWhile disabled(m_form->pageIV()->Button15);
    BusyScope busy(m_form);
    kc4_kontrola(entry::CheckMode::Protocol);
    k09(entry::CheckMode::Interactive);
}

void VoteCheckHandlers::Button11Click() {
    QuickEntryPanel *q = m_form->quickEntry();
    const int votes = toInt(q->MaskEdit10->text().trimmed());
    q->MaskEdit10->setText(QString::number(votes));
    const int candidate = toInt(q->MaskEdit9->text().trimmed());
    q->MaskEdit9->setText(QString::number(candidate));

    const entry::QuickEntryPlan plan =
        entry::planQuickEntry(candidate, votes, q->MaskEdit10->text(), m_form->candidates()->p_poslancov->text(),
                              m_form->part2()->MaskEdit7->text());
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
    if (plan.stop || !plan.target)
        return;

    const store::VoteCell cell = *plan.target;
    const bool partA = cell.table == TableId::VotesA;
    m_form->setActivePage(partA ? FormT10::PageIIIA : FormT10::PageIIIB);
    CouncilVotesPage *page = partA ? m_form->pageIIIA() : m_form->pageIIIB();
    store::Table &table = m_form->table(cell.table);
    table.moveTo(cell.row);
    try {
        table.edit();
        table.storeText(cell.field, q->MaskEdit10->text());
        if (QAbstractItemModel *model = page->grid->model())
            page->grid->setCurrentIndex(model->index(cell.row, cell.field));
        page->grid->setFocus(Qt::OtherFocusReason);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    q->MaskEdit9->setFocus(Qt::OtherFocusReason);
}

} // namespace zenta
