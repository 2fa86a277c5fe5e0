/*
 * Moves the record between the store and plain values. It reads and writes the single state row,
 * and loads the state, the three vote tables and the code-list rows into RecordValues. It also
 * builds the shown and stored states of a reset and zeroes the vote tables. Every function expects
 * its tables open and positions them itself.
 */
#include "record/record_values.h"

#include "store/table.h"
#include "store/table_set.h"

#include <numeric>

namespace zenta::record {

using store::TableId;

// Reads every field of the first row, in field order, and leaves the table there.
StateRow readState(store::Table &stav) {
    StateRow row;
    stav.first();
    for (int f = 0; f < store::stav::kFieldCount; ++f)
        row[size_t(f)] = stav.text(f);
    return row;
}

void writeState(store::Table &stav, const StateRow &row, std::span<const int> positions) {
    std::vector<std::pair<int, QString>> writes;
    writes.reserve(positions.size());
    // Each position indexes the row, so every value must lie below kFieldCount; only the listed
    // positions are written.
    for (int f : positions)
        writes.emplace_back(f, row[size_t(f)]);
    // The state table has a single row.
    stav.first();
    store::updateRow(stav, writes);
}

void writeState(store::Table &stav, const StateRow &row) {
    std::array<int, store::stav::kFieldCount> all;
    // Fills the positions 0 to kFieldCount - 1, which writes every field.
    std::iota(all.begin(), all.end(), 0);
    writeState(stav, row, all);
}

RecordValues loadRecord(store::TableSet &tables) {
    RecordValues r;
    // The state is read first because the municipality rows are chosen by its OBEC text.
    r.state = readState(tables[TableId::Stav]);
    r.votesA = entry::voteRows(tables[TableId::VotesA]);
    r.votesB = entry::voteRows(tables[TableId::VotesB]);
    r.votesIV = entry::voteRows(tables[TableId::VotesIV]);
    r.codeLists.municipalities = entry::municipalityRows(tables[TableId::Obce], r.state[store::stav::OBEC]);
    r.codeLists.areas = entry::areaRows(tables[TableId::Obvody]);
    r.codeLists.regions = entry::regionRows(tables[TableId::Kraje]);
    return r;
}

ClearedState clearedState(const StateRow &current) {
    using namespace store::stav;
    const QString zero = QStringLiteral("0");
    // Both rows start as copies of current, so any stored position outside kClearedPositions keeps
    // its current text.
    ClearedState c{current, current};
    for (int f = 0; f < kFieldCount; ++f)
        if (f != VOL_OBV)
            c.shown[size_t(f)] = zero;
    c.shown[OBEC] = QStringLiteral("000000");
    c.shown[VOL_OKRSOK] = QStringLiteral("000");
    c.shown[NAZOV_OBCE] = QStringLiteral("-- OBEC --");
    for (int f : kClearedPositions)
        c.stored[size_t(f)] = c.shown[size_t(f)];
    // Overrides the padded display values with "0" in the stored row only.
    c.stored[OBEC] = zero;
    c.stored[VOL_OKRSOK] = zero;
    return c;
}

void clearVotes(std::initializer_list<store::Table *> tables) {
    const QString zero = QStringLiteral("0");
    // The batch is opened before any row is written and finished after every table.
    store::TableBatch batch{tables};
    for (store::Table *t : tables) {
        for (t->first(); !t->eof(); t->next())
            store::updateRow(*t,
                             {{store::kVoteFields[0], zero},
                              {store::kVoteFields[1], zero},
                              {store::kVoteFields[2], zero},
                              {store::kVoteFields[3], zero}},
                             store::SetTextHooks::Skip);
        // The row loop ends past the last row, so each table is moved back to its first row.
        t->first();
    }
    batch.finish();
}

} // namespace zenta::record
