/*
 * Keeps the print tables in step with the vote tables and stamps the record header.
 * refreshPrintTables first checks that each of the three vote/print pairs has the same number of
 * rows. It then copies the four vote fields of every row inside one TableBatch, turning a count of
 * exactly "0" into "-". The TableSet overload only picks the six tables by their ids.
 */
#include "record/print_tables.h"

#include "common/errors.h"
#include "common/stamp.h"
#include "record/record_header.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"
#include "store/table_shape.h"

#include <QDir>

namespace zenta::record {

namespace {

// A print table changed on disk while the program runs could hold fewer or
// more rows than its vote table; a record printed from it would silently
// miss candidates, so nothing is copied and the printout does not start.
void requireSameRows(store::Table &votes, store::Table &print) {
    if (print.recordCount() != votes.recordCount())
        throw StoreError(store::shapeMessage(
            QDir::toNativeSeparators(print.filePath()),
            {QStringLiteral("počet riadkov je %1, má byť %2").arg(print.recordCount()).arg(votes.recordCount())}));
}

void copyVotes(store::Table &votes, store::Table &print) {
    // Rows are paired by position alone, so row 5 of the vote table always goes to row 5 of its
    // print table, whatever candidate each holds.
    for (int row = 0; row < votes.recordCount(); ++row) {
        votes.moveTo(row);
        print.moveTo(row);
        store::updateRow(print, {{store::kVoteFields[0], printedVotes(votes.text(store::kVoteFields[0]))},
                                 {store::kVoteFields[1], printedVotes(votes.text(store::kVoteFields[1]))},
                                 {store::kVoteFields[2], printedVotes(votes.text(store::kVoteFields[2]))},
                                 {store::kVoteFields[3], printedVotes(votes.text(store::kVoteFields[3]))}});
    }
    // After the loop the vote table is left on its last row and the print table is put back on its
    // first.
    votes.last();
    print.first();
}

} // namespace

// Only the exact text "0" changes; "00" or "12" pass through unchanged.
QString printedVotes(const QString &votes) { return votes == u"0" ? QStringLiteral("-") : votes; }

void refreshPrintTables(const PrintRefreshTables &t) {
    // All three checks run before the batch opens, so a mismatch in the third pair leaves the
    // first two print tables unwritten.
    requireSameRows(t.votesA, t.printA);
    requireSameRows(t.votesB, t.printB);
    requireSameRows(t.votesIV, t.printIV);
    store::TableBatch batch{&t.printA, &t.printB, &t.printIV};
    copyVotes(t.votesA, t.printA);
    copyVotes(t.votesB, t.printB);
    copyVotes(t.votesIV, t.printIV);
    // Called once, after all three copies, so the whole refresh shares one sync.
    batch.finish();
}

void refreshPrintTables(store::TableSet &tables) {
    using store::TableId;
    refreshPrintTables({tables[TableId::VotesA], tables[TableId::VotesB], tables[TableId::VotesIV],
                        tables[TableId::PrintA], tables[TableId::PrintB], tables[TableId::PrintIV]});
}

void stampHeader(store::Table &zapisnica, const QDateTime &when) {
    // The header is the table's first row, and only DAT_HOD_PO is written there.
    zapisnica.first();
    store::updateRow(zapisnica, {{zapisnica::DAT_HOD_PO, dateTimeStamp(when)}});
}

} // namespace zenta::record
