#include "app/ballot_handlers.h"

#include "app/page_part2.h"
#include "app/part1_panel.h"
#include "app/protocol_memo.h"
#include "common/ui_service.h"
#include "entry/ballot_counts.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"

#include <QLabel>

namespace zenta {

BallotHandlers::BallotHandlers(UiService &ui, Part1Panel *part1, Part2Page *part2, QTextEdit *memo,
                               store::Table &state, QObject *parent)
    : QObject(parent), m_ui(ui), m_part1(part1), m_part2(part2), m_memo(memo), m_state(state) {}

void BallotHandlers::Button8Click() { kc2_kontrola(entry::CheckMode::Interactive); }

void BallotHandlers::normalizeCountField(TAlignEdit *field) {
    field->setText(entry::normalizeCount(field->text()));
    // A count is kept as soon as it is left, not only when the Part II check
    // next runs: a typed figure must survive a crash or a closed window.
    // KČ2 goes into the same write, as the sum of the counts as kept, so the
    // state table never holds counts and a KČ2 that disagree. The KČ2 on
    // screen changes only when the check runs.
    using namespace store::stav;
    const auto counts = m_part2->counts();
    for (int i = 0; i < int(counts.size()); ++i) {
        if (counts[size_t(i)] != field)
            continue;
        m_state.first();
        QString kept[5];
        for (int j = 0; j < 5; ++j)
            kept[j] = j == i ? field->text() : m_state.text(POC_OPR_OS + j);
        const QString kc2 = entry::keptKc2({kept[0], kept[1], kept[2], kept[3], kept[4]});
        store::updateRow(m_state, {{POC_OPR_OS + i, field->text()}, {KC2, kc2}});
    }
}

void BallotHandlers::MaskEdit8Exit() {
    normalizeCountField(m_part2->MaskEdit8);
    kc2_kontrola(entry::CheckMode::Interactive);
}

void BallotHandlers::kc2_kontrola(entry::CheckMode mode) {
    Part2Page *p = m_part2;
    const entry::BallotCheckResult r = entry::checkBallotCounts(
        {p->MaskEdit4->text(), p->MaskEdit5->text(), p->MaskEdit6->text(), p->MaskEdit7->text(), p->MaskEdit8->text()});
    if (mode == entry::CheckMode::Interactive) {
        QString collected;
        for (const entry::Finding &f : r.findings)
            collected += f.boxText;
        if (!collected.isEmpty())
            m_ui.information(collected);
    } else {
        for (const entry::Finding &f : r.findings)
            appendMemoLine(m_memo, f.memoLine);
    }
    p->Edit10->setText(r.kc2);

    using namespace store::stav;
    store::updateRow(m_state, {{VOL_OBV, m_part1->MaskEdit1->text()},
                               {OBEC, m_part1->MaskEdit2->text()},
                               {VOL_OKRSOK, m_part1->MaskEdit3->text()},
                               {KC1, m_part1->Edit3->text()},
                               {NAZOV_OBCE, m_part1->Label6->text()},
                               {POC_OPR_OS, p->MaskEdit4->text()},
                               {VYD_OBAL, p->MaskEdit5->text()},
                               {ODOV_OBAL, p->MaskEdit6->text()},
                               {PL_HL_ZAST, p->MaskEdit7->text()},
                               {PL_HL_PRED, p->MaskEdit8->text()},
                               {KC2, p->Edit10->text()}});
}

} // namespace zenta
