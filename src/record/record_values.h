#pragma once

#include "entry/code_lists.h"
#include "entry/vote_checks.h"
#include "store/schema.h"

#include <QString>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

namespace zenta::store {
class Table;
class TableSet;
} // namespace zenta::store

// The whole record as plain values: what the checks read and what they
// leave behind. The window gathers it from its fields, a program without
// a window loads it from the tables; both run the same checks on it.
namespace zenta::record {

// The texts of the state row `stav`, indexed by its field positions.
using StateRow = std::array<QString, store::stav::kFieldCount>;

// Figures shown beside the record that the checks read and refresh; they
// live in no table and start at "0" with the program.
struct Figures {
    QString councilCandidates = QStringLiteral("0");   // p_poslancov
    QString chairmanCandidates = QStringLiteral("0");  // p_predsedov
    QString seats = QStringLiteral("0");               // p_vol_poslancov
    QString councilTotalA = QStringLiteral("0");       // phl_3a
    QString councilTotalB = QStringLiteral("0");       // phl_3b
    QString councilTotal = QStringLiteral("0");        // phl_3
    QString chairmanTotal = QStringLiteral("0");       // phl_4

    bool operator==(const Figures &) const = default;
};

struct RecordValues {
    StateRow state;
    Figures figures;
    entry::VoteRows votesA;   // Table6
    entry::VoteRows votesB;   // Table7
    entry::VoteRows votesIV;  // Table8
    entry::CodeListRows codeLists;
};

// Reads the record from its tables: the state row, the three vote tables and
// what the code-list look-ups need. The tables must be open; the figures are
// those of a freshly started program.
RecordValues loadRecord(store::TableSet &tables);

StateRow readState(store::Table &stav);
// Writes the given positions of the state row in one edit and one post.
void writeState(store::Table &stav, const StateRow &row, std::span<const int> positions);
// Writes every position.
void writeState(store::Table &stav, const StateRow &row);

// The reset of the entered figures: what the fields show afterwards and what
// the state table keeps (the municipality and the district are shown as
// "000000" and "000" but kept as "0"). The electoral area stays.
struct ClearedState {
    StateRow shown;
    StateRow stored;
};
ClearedState clearedState(const StateRow &current);
// The positions the reset writes into the state table: all but the area and
// the check numbers of the vote pages, which wait for their next computation.
inline constexpr std::array<int, 10> kClearedPositions = {
    store::stav::OBEC,      store::stav::VOL_OKRSOK, store::stav::KC1,        store::stav::POC_OPR_OS,
    store::stav::VYD_OBAL,  store::stav::ODOV_OBAL,  store::stav::PL_HL_ZAST, store::stav::PL_HL_PRED,
    store::stav::KC2,       store::stav::NAZOV_OBCE};

// Writes zero votes into every vote field of every row of the tables, as
// fixed values (no set-text hook runs), with one durable sync for all; each
// table is left on its first row.
void clearVotes(std::initializer_list<store::Table *> tables);

} // namespace zenta::record
