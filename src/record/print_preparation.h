#pragma once

#include <QString>

namespace zenta::store {
class Table;
}

// What a print does to the tables before the report runs: the print tables
// refreshed from the vote tables and the header stamped. No widgets here.
namespace zenta::record {

// `aktualizuj_tlac`: row k of each print table receives the vote counts of
// row k of its vote table ("-" for a count of exactly "0"); the candidate
// numbers of the print tables are never written. Leaves the vote tables on
// their last row. Every table must be open; one durable sync for the lot.
void refreshPrintTables(store::Table &votesA, store::Table &votesB, store::Table &votesIV, store::Table &printA,
                        store::Table &printB, store::Table &printIV);

// The text a vote count is printed as.
QString printedVotes(const QString &votes);

// Writes the date-and-time stamp into DAT_HOD_PO of the header row and
// posts it (any pending edit of the row is posted with it).
void stampHeader(store::Table &zapisnica, const QString &stamp);

} // namespace zenta::record
