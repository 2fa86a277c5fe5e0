#pragma once

#include "exchange/results_line.h"
#include "record/record_values.h"
#include "store/schema.h"

#include <array>

namespace zenta::store {
class Table;
}

// The results line and the record it is made from or loaded into: the
// state row, the vote tables and the figures beside them.
namespace zenta::exchange {

struct ResultsTables {
    store::Table &votesA;  // Table6
    store::Table &votesB;  // Table7
    store::Table &votesIV; // Table8
    store::Table &state;   // stav
};

// The positions of the state row a results line carries: every field but
// the municipality's name, which comes from the code lists.
inline constexpr std::array<int, 19> kResultsStatePositions = {
    store::stav::VOL_OBV,    store::stav::OBEC,     store::stav::VOL_OKRSOK, store::stav::KC1,
    store::stav::POC_OPR_OS, store::stav::VYD_OBAL, store::stav::ODOV_OBAL,  store::stav::PL_HL_ZAST,
    store::stav::PL_HL_PRED, store::stav::KC2,      store::stav::KC3A,       store::stav::KC3B,
    store::stav::KC3C,       store::stav::KC3D,     store::stav::KC3E,       store::stav::KC3F,
    store::stav::KC3G,       store::stav::KC3H,     store::stav::KC4};

// The values to export: the state row as the window shows it and the votes
// as the vote tables hold them. Throws StoreError when a vote table is short
// of rows.
ResultsValues resultsValues(const record::StateRow &state, const ResultsTables &tables);

// The row with the state fields of the values put in; the other fields
// stay as they are.
record::StateRow withResults(record::StateRow row, const ResultsValues &values);

// The candidate counts the figures show for a results line: all candidates
// of the line, until the look-ups count them again.
record::Figures withAllCandidates(record::Figures figures);

// What the window shows after an import.
struct ImportedRecord {
    record::StateRow state; // as stored
    record::Figures figures;
    bool valid = false; // platny
};

// Stores the imported values: the votes into the three vote tables and the
// state fields into the state row, each table replaced whole (a crash leaves
// it old or new), the state with the votes, so that the next start shows the
// imported record; the tables end on their first rows. When a replacement
// fails, the tables already replaced get their old rows back and the first
// failure is rethrown, so a failed import changes nothing. `shown` are the
// figures the window shows now.
ImportedRecord storeResults(const ResultsValues &values, const ResultsTables &tables,
                            const record::Figures &shown);

} // namespace zenta::exchange
