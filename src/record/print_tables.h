#pragma once

#include <QDateTime>

namespace zenta::store {
class Table;
class TableSet;
} // namespace zenta::store

namespace zenta::record {

// The vote tables and the print tables that mirror them for the record
// report.
struct PrintRefreshTables {
    store::Table &votesA;   // Table6
    store::Table &votesB;   // Table7
    store::Table &votesIV;  // Table8
    store::Table &printA;   // TIIIA
    store::Table &printB;   // TIIIB
    store::Table &printIV;  // TIV
};

// The print text of a vote count: "-" for exactly "0".
QString printedVotes(const QString &votes);

// aktualizuj_tlac: copies the vote counts of every row into the same row and
// field of its print table, a count of "0" as "-"; the candidate numbers of
// the print tables are left alone. All tables must be open. Afterwards the
// vote tables stand on their last row. One durable sync for the whole copy.
// A print table whose number of rows differs from its vote table's is
// refused with a StoreError before anything is written.
void refreshPrintTables(const PrintRefreshTables &tables);
void refreshPrintTables(store::TableSet &tables);

// Writes the date-and-time stamp into DAT_HOD_PO of the record header, alone
// (as before every printout). The header table must be open.
void stampHeader(store::Table &zapisnica, const QDateTime &when);

} // namespace zenta::record
