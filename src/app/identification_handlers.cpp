#include "app/identification_handlers.h"

#include "app/bottom_panels.h"
#include "app/part1_panel.h"
#include "app/protocol_memo.h"
#include "app/state_binding.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "entry/identification.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"

#include <QCheckBox>
#include <QLabel>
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
        if (mode == CheckMode::Interactive)
            m_ui.information(f.boxText);
        else
            appendMemoLine(m_c.memo, f.memoLine);
    }
}

void IdentificationHandlers::Button7Click() { kc1_kontrola(CheckMode::Interactive); }

void IdentificationHandlers::MaskEdit3Exit() { m_state.normalise(store::stav::VOL_OKRSOK); }

void IdentificationHandlers::kc1_kontrola(CheckMode mode) {
    Part1Panel *p = m_c.part1;
    // The municipality grid would repaint on every row of the scan.
    m_c.municipalityGrid->setVisible(false);
    ScopeExit showGrid([this] { m_c.municipalityGrid->setVisible(true); });

    const entry::IdentificationFields fields{p->MaskEdit1->text(), p->MaskEdit2->text(), p->MaskEdit3->text(),
                                             p->Label6->text(), p->Edit3->text()};
    const entry::IdentificationResult r = entry::checkIdentification(fields, m_t.municipalities);
    report(mode, r.findings);
    p->Label6->setText(r.name);
    p->Edit3->setText(r.kc1);
    switch (r.focus) {
    case entry::IdentificationFocus::Area:
        p->MaskEdit1->setFocus();
        break;
    case entry::IdentificationFocus::Municipality:
        p->MaskEdit2->setFocus();
        break;
    case entry::IdentificationFocus::District:
        p->MaskEdit3->setFocus();
        break;
    case entry::IdentificationFocus::None:
        break;
    }
    if (r.selectDistrict)
        p->MaskEdit3->selectAll();
    if (r.stopped)
        return;

    m_c.chlavicka->setChecked(r.headerCorrect);
    if (r.headerCorrect)
        m_state.store(store::stav::kPartI);
    pockand_pos();
    pockand_predseda();
    pocet_vol_poslancov();
}

void IdentificationHandlers::pockand_pos() {
    QLineEdit *field = m_c.candidates->p_poslancov;
    const auto r =
        entry::lookUpCouncilCandidates(m_c.part1->MaskEdit1->text(), field->text(), m_t.areas);
    if (!r.defaultMessage.isEmpty())
        m_ui.information(r.defaultMessage);
    field->setText(r.text);
}

void IdentificationHandlers::pockand_predseda() {
    QLineEdit *field = m_c.candidates->p_predsedov;
    const auto r = entry::lookUpChairmanCandidates(m_c.part1->MaskEdit1->text(), field->text(),
                                                   m_t.regions);
    if (!r.defaultMessage.isEmpty())
        m_ui.information(r.defaultMessage);
    field->setText(r.text);
}

void IdentificationHandlers::pocet_vol_poslancov() {
    if (const auto seats = entry::lookUpSeats(m_c.part1->MaskEdit1->text(), m_t.areas))
        m_c.figures->p_vol_poslancov->setText(*seats);
}

} // namespace zenta
