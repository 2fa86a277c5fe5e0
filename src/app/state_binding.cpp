/*
 * Links each position of the state row to one line edit or caption, so that the row can be read
 * from the window's controls, shown in them, and passed to record::readState and
 * record::writeState on the table `stav`. The seven figure edits and the header check box are
 * handled beside the row. bindRecordState builds the binding by pairing each field constant of
 * store::stav with a control on the panels and pages. When a field has an edit, text and setText
 * use the edit; otherwise they use the label.
 */
#include "app/state_binding.h"

#include "app/bottom_panels.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "entry/ballot_counts.h"
#include "entry/identification.h"
#include "store/table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <numeric>

namespace zenta {

namespace {

// A control that already shows the text is not set again, because QLineEdit::setText would clear
// its undo history, move the caret to the end and reset its modified flag.
void showText(QLineEdit *edit, const QString &text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

StateBinding::StateBinding(std::array<Field, store::stav::kFieldCount> fields, FigureControls figures,
                           QCheckBox *headerFlag, store::Table &stav)
    : m_fields(std::move(fields)), m_figures(figures), m_headerFlag(headerFlag), m_stav(stav) {}

// The position is used as an index without a check, so it must lie in 0..kFieldCount-1.
QString StateBinding::text(int position) const {
    const Field &f = m_fields[size_t(position)];
    return f.edit ? f.edit->text() : f.label->text();
}

void StateBinding::setText(int position, const QString &text) {
    const Field &f = m_fields[size_t(position)];
    if (f.edit)
        f.edit->setText(text);
    else
        f.label->setText(text);
}

// The `control &&` test matters: a field leaves its unused pointer null, so without the test a
// null control would match the first field and return 0 instead of -1.
int StateBinding::positionOf(const QObject *control) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (control && (m_fields[i].edit == control || m_fields[i].label == control))
            return int(i);
    return -1;
}

// An empty std::function tests false, so a field bound with {} keeps its text; VOL_OKRSOK, for
// example, gets entry::normalizeDistrict.
void StateBinding::normalise(int position) {
    if (const Normalise &n = m_fields[size_t(position)].normalise)
        setText(position, n(text(position)));
}

record::StateRow StateBinding::read() const {
    record::StateRow row;
    for (int i = 0; i < store::stav::kFieldCount; ++i)
        row[size_t(i)] = text(i);
    return row;
}

void StateBinding::show(const record::StateRow &row, std::span<const int> positions) {
    for (int p : positions) {
        const Field &f = m_fields[size_t(p)];
        if (f.edit)
            showText(f.edit, row[size_t(p)]);
        else if (f.label->text() != row[size_t(p)])
            f.label->setText(row[size_t(p)]);
    }
}

// iota fills the array with 0, 1, …, kFieldCount-1, so every position is shown.
void StateBinding::show(const record::StateRow &row) {
    std::array<int, store::stav::kFieldCount> all;
    std::iota(all.begin(), all.end(), 0);
    show(row, all);
}

// The braced list follows the member order that showFigures names, which decides which member each
// text lands in.
record::Figures StateBinding::readFigures() const {
    const FigureControls &c = m_figures;
    return {c.councilCandidates->text(), c.chairmanCandidates->text(), c.seats->text(), c.councilTotalA->text(),
            c.councilTotalB->text(),     c.councilTotal->text(),       c.chairmanTotal->text()};
}

void StateBinding::showFigures(const record::Figures &f) {
    const FigureControls &c = m_figures;
    showText(c.councilCandidates, f.councilCandidates);
    showText(c.chairmanCandidates, f.chairmanCandidates);
    showText(c.seats, f.seats);
    showText(c.councilTotalA, f.councilTotalA);
    showText(c.councilTotalB, f.councilTotalB);
    showText(c.councilTotal, f.councilTotal);
    showText(c.chairmanTotal, f.chairmanTotal);
}

// Only the positions of kPartI and kPartII are shown; the check-number controls keep what they
// show.
void StateBinding::restore() {
    const record::StateRow row = record::readState(m_stav);
    show(row, store::stav::kPartI);
    show(row, store::stav::kPartII);
}

// The whole row is read from the controls, but only the given positions reach the table.
void StateBinding::store(std::span<const int> positions) { write(read(), positions); }

// The controls are updated first; then the full row is written without a position list.
void StateBinding::storeAll(const record::StateRow &row) {
    show(row);
    record::writeState(m_stav, row);
}

record::StateRow StateBinding::stored() const { return record::readState(m_stav); }

void StateBinding::write(const record::StateRow &row, std::span<const int> positions) {
    record::writeState(m_stav, row, positions);
}

// The flag is kept in the member; the check box only mirrors it.
void StateBinding::setHeaderCorrect(bool correct) {
    m_headerCorrect = correct;
    m_headerFlag->setChecked(correct);
}

std::unique_ptr<StateBinding> bindRecordState(const RecordControls &c, store::Table &stav) {
    using namespace store::stav;
    std::array<StateBinding::Field, kFieldCount> fields;
    fields[VOL_OBV] = {c.part1->MaskEdit1, nullptr, {}};
    fields[OBEC] = {c.part1->MaskEdit2, nullptr, {}};
    fields[VOL_OKRSOK] = {c.part1->MaskEdit3, nullptr, entry::normalizeDistrict};
    fields[KC1] = {c.part1->Edit3, nullptr, {}};
    const auto counts = c.part2->counts();
    // Part II's count edits are paired in order with kCounts: counts()[i] is bound to position
    // kCounts[i] and gets entry::normalizeCount.
    for (size_t i = 0; i < counts.size(); ++i)
        fields[size_t(kCounts[i])] = {counts[i], nullptr, entry::normalizeCount};
    fields[KC2] = {c.part2->Edit10, nullptr, {}};
    fields[NAZOV_OBCE] = {nullptr, c.part1->Label6, {}};
    // Four check numbers per half: kc[i] of each council page is bound to kChecksIIIA[i] or
    // kChecksIIIB[i].
    for (size_t i = 0; i < 4; ++i) {
        fields[size_t(kChecksIIIA[i])] = {c.pageIIIA->kc[i], nullptr, {}};
        fields[size_t(kChecksIIIB[i])] = {c.pageIIIB->kc[i], nullptr, {}};
    }
    // KČ4 uses only the first of page IV's kc edits.
    fields[KC4] = {c.pageIV->kc[0], nullptr, {}};
    // The figure controls are listed in the member order of FigureControls, from council
    // candidates through to the chairman total.
    return std::make_unique<StateBinding>(
        fields,
        StateBinding::FigureControls{c.candidates->p_poslancov, c.candidates->p_predsedov, c.figures->p_vol_poslancov,
                                     c.pageIIIA->totalField, c.pageIIIB->totalField, c.figures->phl_3,
                                     c.figures->phl_4},
        c.protocol->chlavicka, stav);
}

} // namespace zenta
