#include "app/record_handlers.h"

#include "app/ballot_handlers.h"
#include "app/bottom_panels.h"
#include "app/busy_scope.h"
#include "app/header_handlers.h"
#include "app/identification_handlers.h"
#include "app/page_output.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "app/protocol_memo.h"
#include "app/vote_check_handlers.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "record/error_protocol.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace zenta {

using entry::CheckMode;
using store::TableId;

RecordHandlers::RecordHandlers(UiService &ui, FormT10 *form) : QObject(form), m_ui(ui), m_form(form) {
    connect(form->protocol()->KontrolaZapisnice, &QPushButton::clicked, this,
            [this] { runAction(m_ui, [this] { KontrolaZapisniceClick(); }); });
    connect(form->part2()->erase_tables, &QPushButton::clicked, this,
            [this] { runAction(m_ui, [this] { erase_tablesClick(); }); });
}

void RecordHandlers::KontrolaZapisniceClick() {
    QTextEdit *memo = m_form->protocol()->RichEdit1;
    QCheckBox *verdictFlag = m_form->output()->bezchybnost;
    // Rows are taken from logical lines; wrapping is only for display after.
    ScopeExit wrapAgain([memo] { memo->setLineWrapMode(QTextEdit::WidgetWidth); });
    {
        DisabledWhile disabled(m_form->protocol()->KontrolaZapisnice);
        memo->clear();
        memo->setLineWrapMode(QTextEdit::NoWrap);
        {
            BusyScope busy(m_form);
            m_form->identification()->kc1_kontrola(CheckMode::Protocol);
            m_form->ballots()->kc2_kontrola(CheckMode::Protocol);
            VoteCheckHandlers *votes = m_form->voteChecks();
            votes->kc3a_kontrola(CheckMode::Protocol);
            votes->kc3b_kontrola(CheckMode::Protocol);
            votes->k07(CheckMode::Protocol);
            votes->kc4_kontrola(CheckMode::Protocol);
            votes->k09(CheckMode::Protocol);
        }
        verdictFlag->setChecked(false);
        const QStringList found = memoLines(memo);
        const record::ProtocolVerdict verdict = record::judgeProtocol(found);
        for (qsizetype i = found.size(); i < verdict.lines.size(); ++i)
            appendMemoLine(memo, verdict.lines[i]);
        verdictFlag->setChecked(verdict.withoutErrors);
    }
    rebuildProtocolTable();
}

void RecordHandlers::rebuildProtocolTable() {
    m_ui.pause(300);
    record::storeProtocol(m_form->table(TableId::ChybProtokol), memoLines(m_form->protocol()->RichEdit1));
}

void RecordHandlers::erase_tablesClick() {
    if (m_ui.warningYesNo(QStringLiteral("Naozaj chcete vymazať databázu?")))
        resetValues();
    m_form->identification()->pockand_pos();
    m_form->identification()->pockand_predseda();
    m_form->part1()->MaskEdit1->setFocus(Qt::OtherFocusReason);
}

void RecordHandlers::resetValues() {
    DisabledWhile disabled(m_form->part2()->erase_tables);
    BusyScope busy(m_form);
    m_form->candidates()->p_poslancov->setText(QStringLiteral("320"));
    m_form->candidates()->p_predsedov->setText(QStringLiteral("32"));
    if (HeaderHandlers *header = m_form->headerHandlers())
        header->priprava_zapisnice();

    Part1Panel *p1 = m_form->part1();
    Part2Page *p2 = m_form->part2();
    p1->MaskEdit2->setText(QStringLiteral("000000"));
    p1->MaskEdit3->setText(QStringLiteral("000"));
    p1->Label6->setText(QStringLiteral("-- OBEC --"));
    const QString zero = QStringLiteral("0");
    for (TAlignEdit *count : p2->counts())
        count->setText(zero);
    p2->Edit10->setText(zero);
    for (CouncilVotesPage *page : {m_form->pageIIIA(), m_form->pageIIIB()})
        for (TAlignEdit *kc : page->kc)
            kc->setText(zero);
    p1->Edit3->setText(zero);
    m_form->pageIV()->Edit4->setText(zero);

    using namespace store::stav;
    store::updateRow(m_form->table(TableId::Stav),
                     {{OBEC, zero}, {VOL_OKRSOK, zero}, {KC1, zero}, {POC_OPR_OS, zero}, {VYD_OBAL, zero},
                      {ODOV_OBAL, zero}, {PL_HL_ZAST, zero}, {PL_HL_PRED, zero}, {KC2, zero},
                      {NAZOV_OBCE, QStringLiteral("-- OBEC --")}});

    store::Table &a = m_form->table(TableId::VotesA);
    store::Table &b = m_form->table(TableId::VotesB);
    store::Table &iv = m_form->table(TableId::VotesIV);
    // One durable sync for the whole reset instead of one per row.
    store::TableBatch batch{&a, &b, &iv};
    for (store::Table *t : {&a, &b, &iv}) {
        for (t->first(); !t->eof(); t->next())
            store::updateRow(*t, {{1, zero}, {3, zero}, {5, zero}, {7, zero}}, store::SetTextHooks::Skip);
        t->first();
    }
    batch.finish();

    m_form->pageIIIA()->totalField->setText(zero);
    m_form->pageIIIB()->totalField->setText(zero);
    m_form->figures()->phl_3->setText(zero);
    m_form->figures()->phl_4->setText(zero);
}

} // namespace zenta
