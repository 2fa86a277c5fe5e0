#pragma once

#include "entry/code_lists.h"
#include "entry/finding.h"

#include <QString>
#include <optional>

namespace zenta::store {
class Table;
}

namespace zenta::entry {

// The texts of the identification box as they stand on screen.
struct IdentificationFields {
    QString area;          // MaskEdit1
    QString municipality;  // MaskEdit2
    QString district;      // MaskEdit3
    QString name;          // caption of Label6
    QString kc1;           // Edit3
};

enum class IdentificationFocus { None, Area, Municipality, District };

struct IdentificationResult {
    QString name;  // new caption of Label6
    QString kc1;   // new text of Edit3
    IdentificationFocus focus = IdentificationFocus::None;
    bool selectDistrict = false;
    // The district finding ends the check: the header flag keeps its state,
    // nothing is stored and nothing is looked up.
    bool stopped = false;
    bool headerCorrect = false;  // new state of the header flag
    Findings findings;           // in the order found
};

// Checks the identification against the rows of the municipality code list
// with the typed code (every one, exact text comparison) and computes KČ1.
// Throws ConversionError where a needed number is not one.
IdentificationResult checkIdentification(const IdentificationFields &fields,
                                         const std::vector<MunicipalityRow> &municipalities);
// The same, reading the rows from the code-list table.
IdentificationResult checkIdentification(const IdentificationFields &fields, store::Table &municipalities);

// Normalised district number on leaving its field: empty becomes "1".
QString normalizeDistrict(const QString &text);

struct LookupResult {
    QString text;             // new text of the figure field
    QString defaultMessage;   // shown before the default applies; empty: none
};

inline const QString kDefaultCouncilMessage = QStringLiteral(
    "Nenašiel sa počet kandidatov na poslavcov.\rDatabáza neobsahuje údaje o volebnom obvode.\rNastaví sa 320");
inline const QString kDefaultChairmanMessage = QStringLiteral(
    "Nenašiel sa počet kandidatov na predsedu.\rDatabáza neobsahuje údaje o samosprávnom kraji.\rNastaví sa 32");

// Number of council candidates of the area; "320" when the area is missing
// or its count is blank.
LookupResult lookUpCouncilCandidates(const QString &area, const QString &current, const std::vector<AreaRow> &areas);
// Number of chairman candidates of the area's region; "32" when missing.
LookupResult lookUpChairmanCandidates(const QString &area, const QString &current,
                                      const std::vector<RegionRow> &regions);
// Seats to be filled in the area; nothing when the area is not listed.
std::optional<QString> lookUpSeats(const QString &area, const std::vector<AreaRow> &areas);
// The same, reading the code-list tables.
LookupResult lookUpCouncilCandidates(const QString &area, const QString &current, store::Table &areas);
LookupResult lookUpChairmanCandidates(const QString &area, const QString &current, store::Table &regions);
std::optional<QString> lookUpSeats(const QString &area, store::Table &areas);

} // namespace zenta::entry
