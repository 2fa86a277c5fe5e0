#pragma once

#include "record/record_values.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <span>

class QCheckBox;
class QLabel;
class QObject;
class QLineEdit;

namespace zenta {

namespace store {
class Table;
}
class Part1Panel;
class Part2Page;
class CouncilVotesPage;
class ChairmanVotesPage;
class CandidatesPanel;
class FiguresPanel;
class ProtocolPage;

// The one link between the fields of the state table `stav` and the controls
// that show them, with the normalisation a field gets when it is left. The
// restore at start, the stores of Part I, Part II and the check numbers, the
// reset and the complete check all go through it; the figures beside the
// record (candidates, seats, vote totals) and the header flag are bound here
// as well.
class StateBinding {
public:
    using Normalise = std::function<QString(const QString &)>;
    struct Field {
        QLineEdit *edit = nullptr;  // or
        QLabel *label = nullptr;    // the municipality's name is a caption
        Normalise normalise;
    };
    struct FigureControls {
        QLineEdit *councilCandidates;   // p_poslancov
        QLineEdit *chairmanCandidates;  // p_predsedov
        QLineEdit *seats;               // p_vol_poslancov
        QLineEdit *councilTotalA;       // phl_3a
        QLineEdit *councilTotalB;       // phl_3b
        QLineEdit *councilTotal;        // phl_3
        QLineEdit *chairmanTotal;       // phl_4
    };

    StateBinding(std::array<Field, store::stav::kFieldCount> fields, FigureControls figures, QCheckBox *headerFlag,
                 store::Table &stav);

    QString text(int position) const;
    void setText(int position, const QString &text);
    // The position shown by a control; -1 for none.
    int positionOf(const QObject *control) const;
    // Gives the field's control its normalised text (a field without a
    // normalisation keeps its text).
    void normalise(int position);

    record::StateRow read() const;
    // Shows the given positions of the row; a control that already shows
    // its text is left alone.
    void show(const record::StateRow &row, std::span<const int> positions);
    void show(const record::StateRow &row);

    record::Figures readFigures() const;
    void showFigures(const record::Figures &figures);

    // Shows Part I and Part II as the state table holds them (at start).
    void restore();
    // Writes the given positions from their controls, in one edit and one post.
    void store(std::span<const int> positions);
    // Writes the whole row given (and shows it).
    void storeAll(const record::StateRow &row);
    // The row as the state table keeps it, which may differ from what the
    // controls show.
    record::StateRow stored() const;
    // Writes the given positions of the row, in one edit and one post; the
    // controls are left alone.
    void write(const record::StateRow &row, std::span<const int> positions);

    // Whether the identification was last found correct. A check that stops
    // at the district leaves it as it was, so it is kept here; the hidden
    // check box chlavicka only shows it.
    bool headerCorrect() const { return m_headerCorrect; }
    void setHeaderCorrect(bool correct);

private:
    std::array<Field, store::stav::kFieldCount> m_fields;
    FigureControls m_figures;
    QCheckBox *m_headerFlag;
    bool m_headerCorrect = false;
    store::Table &m_stav;
};

// The panels and pages that show the record.
struct RecordControls {
    Part1Panel *part1;
    Part2Page *part2;
    CouncilVotesPage *pageIIIA;
    CouncilVotesPage *pageIIIB;
    ChairmanVotesPage *pageIV;
    CandidatesPanel *candidates;
    FiguresPanel *figures;
    ProtocolPage *protocol;  // the header flag
};

// The window's binding: each field of `stav` with the control that shows it.
std::unique_ptr<StateBinding> bindRecordState(const RecordControls &controls, store::Table &stav);

} // namespace zenta
