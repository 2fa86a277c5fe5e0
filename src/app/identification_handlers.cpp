#include "app/identification_handlers.h"

#include "app/part1_panel.h"
#include "app/protocol_memo.h"
#include "app/state_binding.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

namespace zenta {

using entry::CheckMode;

IdentificationHandlers::IdentificationHandlers(UiService &ui, Controls controls, Tables tables, StateBinding &state,
                                               QObject *parent)
    : QObject(parent), m_ui(ui), m_c(controls), m_t(tables), m_state(state) {
    connectGuarded(ui, m_c.part1->Button7, this, [this] { Button7Click(); });
}

void IdentificationHandlers::report(CheckMode mode, const entry::Findings &findings) {
    // Each finding in its own box, one after the other, or each as a line.
    for (const entry::Finding &f : findings) {
        // Interactive mode gives one box per finding; any other mode, such as the protocol check,
        // writes to the memo instead.
        if (mode == CheckMode::Interactive)
            m_ui.information(f.boxText);
        else
            appendMemoLine(m_c.memo, f.memoLine);
    }
}

void IdentificationHandlers::Button7Click() { kc1_kontrola(CheckMode::Interactive); }

void IdentificationHandlers::MaskEdit3Exit() { m_state.normalise(store::stav::VOL_OKRSOK); }

bool IdentificationHandlers::kc1_kontrola(CheckMode mode) {
    using namespace store::stav;
    // The municipality grid would repaint on every row of the scan.
    m_c.municipalityGrid->setVisible(false);
    // The grid is shown again when this object leaves scope, so both returns restore it.
    ScopeExit showGrid([this] { m_c.municipalityGrid->setVisible(true); });

    const entry::IdentificationFields fields{m_state.text(VOL_OBV), m_state.text(OBEC), m_state.text(VOL_OKRSOK),
                                             m_state.text(NAZOV_OBCE), m_state.text(KC1)};
    const entry::IdentificationResult r = entry::checkIdentification(fields, m_t.municipalities);
    report(mode, r.findings);
    // The name and KČ1 are written before the stop test, so a stopped check still shows them.
    m_state.setText(NAZOV_OBCE, r.name);
    m_state.setText(KC1, r.kc1);
    const Part1Panel *p = m_c.part1;
    focusFinding({p->MaskEdit1, p->MaskEdit2, p->MaskEdit3}, r.focus, r.selectDistrict);
    if (r.stopped)
        return m_state.headerCorrect();

    m_state.setHeaderCorrect(r.headerCorrect);
    if (r.headerCorrect)
        m_state.store(kPartI);
    // The look-ups run whether or not the header is correct.
    pockand_pos();
    pockand_predseda();
    pocet_vol_poslancov();
    return r.headerCorrect;
}

void IdentificationHandlers::pockand_pos() {
    record::Figures figures = m_state.readFigures();
    const auto r = entry::lookUpCouncilCandidates(m_state.text(store::stav::VOL_OBV), figures.councilCandidates,
                                                  m_t.areas);
    // A message from the look-up is shown before its text replaces the council count; the other
    // figures are shown again as they were read.
    if (!r.defaultMessage.isEmpty())
        m_ui.information(r.defaultMessage);
    figures.councilCandidates = r.text;
    m_state.showFigures(figures);
}

void IdentificationHandlers::pockand_predseda() {
    record::Figures figures = m_state.readFigures();
    const auto r = entry::lookUpChairmanCandidates(m_state.text(store::stav::VOL_OBV), figures.chairmanCandidates,
                                                   m_t.regions);
    // Same pattern as the council count, but it uses the region table and the chairman count.
    if (!r.defaultMessage.isEmpty())
        m_ui.information(r.defaultMessage);
    figures.chairmanCandidates = r.text;
    m_state.showFigures(figures);
}

void IdentificationHandlers::pocet_vol_poslancov() {
    // The seats change only when the area yields a value; otherwise the figures are not touched.
    if (const auto seats = entry::lookUpSeats(m_state.text(store::stav::VOL_OBV), m_t.areas)) {
        record::Figures figures = m_state.readFigures();
        figures.seats = *seats;
        m_state.showFigures(figures);
    }
}

void focusFinding(const IdentificationEdits &edits, entry::IdentificationFocus focus, bool selectDistrict) {
    switch (focus) {
    case entry::IdentificationFocus::Area:
        edits.area->setFocus();
        break;
    case entry::IdentificationFocus::Municipality:
        edits.municipality->setFocus();
        break;
    case entry::IdentificationFocus::District:
        edits.district->setFocus();
        break;
    case entry::IdentificationFocus::None:
        break;
    }
    // The selection is made whatever the focus case, even None, so the district can be selected
    // without holding the focus.
    if (selectDistrict)
        edits.district->selectAll();
}

} // namespace zenta
