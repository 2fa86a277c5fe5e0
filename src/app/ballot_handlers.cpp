#include "app/ballot_handlers.h"

#include "app/page_part2.h"
#include "app/state_binding.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "entry/ballot_counts.h"
#include "store/schema.h"

#include <QPushButton>

namespace zenta {

using namespace store::stav;

BallotHandlers::BallotHandlers(UiService &ui, Controls controls, StateBinding &state, QObject *parent)
    : QObject(parent), m_ui(ui), m_c(controls), m_state(state) {
    connectGuarded(ui, m_c.part2->Button8, this, [this] { Button8Click(); });
}

void BallotHandlers::Button8Click() { kc2_kontrola(); }

void BallotHandlers::normalizeCountField(TAlignEdit *field) {
    const int position = m_state.positionOf(field);
    if (position < 0)
        return;
    m_state.normalise(position);
    // A count is kept as soon as it is left, not only when the Part II check
    // next runs: a typed figure must survive a crash or a closed window.
    // KČ2 goes into the same write, as the sum of the counts as kept, so the
    // state table never holds counts and a KČ2 that disagree. The KČ2 on
    // screen changes only when the check runs.
    record::StateRow kept = m_state.stored();
    kept[size_t(position)] = m_state.text(position);
    kept[KC2] = entry::keptKc2({kept[POC_OPR_OS], kept[VYD_OBAL], kept[ODOV_OBAL], kept[PL_HL_ZAST], kept[PL_HL_PRED]});
    const int written[] = {position, KC2};
    m_state.write(kept, written);
}

void BallotHandlers::MaskEdit8Exit() {
    normalizeCountField(m_c.part2->MaskEdit8);
    kc2_kontrola();
}

void BallotHandlers::kc2_kontrola() {
    const entry::BallotCheckResult r = entry::checkBallotCounts(
        {m_state.text(POC_OPR_OS), m_state.text(VYD_OBAL), m_state.text(ODOV_OBAL), m_state.text(PL_HL_ZAST),
         m_state.text(PL_HL_PRED)});
    // The findings of the counts are collected into one box.
    QString collected;
    for (const entry::Finding &f : r.findings)
        collected += f.boxText;
    if (!collected.isEmpty())
        m_ui.information(collected);
    m_state.setText(KC2, r.kc2);
    m_state.store(kPartsIandII);
}

} // namespace zenta
