/*
 * Moves a results record between ResultsValues and the stored tables, namely the state row and
 * three vote tables. stateFields pairs each state position with a pointer into the values, and
 * eachCandidate pairs each candidate with its vote cell. These same maps serve both reading
 * (resultsValues, withResults) and writing (storeResults). storeResults snapshots every table,
 * builds the new rows in memory, then replaces the tables one after another, restoring the
 * replaced ones if a later replacement fails.
 */
#include "exchange/results_record.h"

#include "common/errors.h"
#include "store/table.h"

#include <utility>
#include <vector>

namespace zenta::exchange {

using record::StateRow;
using store::TableId;

namespace {

void requireRows(const store::Table &table, int rows) {
    // This is only a lower bound: a table with more rows than asked for passes.
    if (table.recordCount() < rows)
        throw StoreError(QStringLiteral("Tabuľka %1 nemá %2 riadkov.").arg(table.name()).arg(rows));
}

void requireVoteRows(const ResultsTables &t) {
    requireRows(t.votesA, store::schema(TableId::VotesA).fixedRows);
    requireRows(t.votesB, store::schema(TableId::VotesB).fixedRows);
    requireRows(t.votesIV, store::schema(TableId::VotesIV).fixedRows);
}

// The vote tables in the order of the tables an import replaces.
size_t slot(TableId table) {
    switch (table) {
    case TableId::VotesA:
        return 0;
    case TableId::VotesB:
        return 1;
    // Any table other than VotesA and VotesB maps to 2, the VotesIV slot.
    default:
        return 2;
    }
}

// Visits every candidate of the line with the cell that holds its votes.
template <typename Values, typename Visit> void eachCandidate(Values &v, Visit visit) {
    for (int n = 1; n <= kCouncilCandidates; ++n)
        visit(*store::councilCell(n), v.council[size_t(n - 1)]);
    for (int n = 1; n <= kChairmanCandidates; ++n)
        visit(*store::chairmanCell(n), v.chairman[size_t(n - 1)]);
}

// The state fields of the values, each with its position in the state row.
template <typename Values> auto stateFields(Values &v) {
    using namespace store::stav;
    // The pointer type follows Values: for const values it points to const text, so withResults
    // can read through it while resultsValues writes through it.
    std::vector<std::pair<int, decltype(&v.area)>> f = {
        {VOL_OBV, &v.area}, {OBEC, &v.municipality}, {VOL_OKRSOK, &v.district}, {KC1, &v.kc1}, {KC2, &v.kc2}};
    for (size_t i = 0; i < kCounts.size(); ++i)
        f.emplace_back(kCounts[i], &v.counts[i]);
    // kc3 is split in two: its first four entries go to the IIIA checks and its last four to the
    // IIIB checks.
    for (size_t i = 0; i < 4; ++i) {
        f.emplace_back(kChecksIIIA[i], &v.kc3[i]);
        f.emplace_back(kChecksIIIB[i], &v.kc3[4 + i]);
    }
    f.emplace_back(KC4, &v.kc4);
    return f;
}

std::vector<QStringList> rowsOf(const store::Table &table) {
    std::vector<QStringList> rows;
    for (int r = 0; r < table.recordCount(); ++r) {
        QStringList row;
        for (int f = 0; f < table.fieldCount(); ++f)
            row << table.textAt(r, f);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

ResultsValues resultsValues(const StateRow &state, const ResultsTables &tables) {
    requireVoteRows(tables);
    ResultsValues v;
    for (const auto &[position, text] : stateFields(v))
        *text = state[size_t(position)];
    const store::Table *votes[3] = {&tables.votesA, &tables.votesB, &tables.votesIV};
    eachCandidate(v, [&votes](const store::VoteCell &cell, QString &text) {
        text = votes[slot(cell.table)]->textAt(cell.row, cell.field);
    });
    return v;
}

StateRow withResults(StateRow row, const ResultsValues &values) {
    for (const auto &[position, text] : stateFields(values))
        row[size_t(position)] = *text;
    return row;
}

record::Figures withAllCandidates(record::Figures figures) {
    figures.councilCandidates = QString::number(kCouncilCandidates);
    figures.chairmanCandidates = QString::number(kChairmanCandidates);
    return figures;
}

ImportedRecord storeResults(const ResultsValues &values, const ResultsTables &tables,
                            const record::Figures &shown) {
    requireVoteRows(tables);
    requireRows(tables.state, 1);
    store::Table *replaced[4] = {&tables.votesA, &tables.votesB, &tables.votesIV, &tables.state};
    // Every row as it is, to be written back if the store fails half-way.
    std::vector<QStringList> before[4];
    for (int t = 0; t < 3; ++t)
        before[t] = rowsOf(*replaced[t]);
    const StateRow oldState = record::readState(tables.state);
    // The state is kept as a single row, the one record::readState returns.
    before[3] = {QStringList(oldState.begin(), oldState.end())};

    std::vector<QStringList> after[4] = {before[0], before[1], before[2], {}};
    eachCandidate(values, [&after](const store::VoteCell &cell, const QString &text) {
        // Cells are written into copies of the old rows, so every cell the line does not carry
        // keeps its old text.
        after[slot(cell.table)][size_t(cell.row)][cell.field] = text;
    });
    const StateRow newState = withResults(oldState, values);
    after[3] = {QStringList(newState.begin(), newState.end())};

    int written = 0;
    try {
        // written counts the tables replaced so far. The state row is replaced last, so it changes
        // only after all three vote tables have.
        for (; written < 4; ++written)
            replaced[written]->replaceRows(after[written]);
    } catch (...) {
        // Only tables with an index below written are restored; the table whose replacement threw
        // is not written again.
        for (int t = 0; t < written; ++t) {
            try {
                replaced[t]->replaceRows(before[t]);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    // The record counts as valid only when the validity text is exactly "1".
    return {newState, withAllCandidates(shown), values.validity == u"1"};
}

} // namespace zenta::exchange
