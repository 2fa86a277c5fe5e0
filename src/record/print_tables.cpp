#include "record/print_tables.h"

#include "common/stamp.h"
#include "record/record_header.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"

#include <algorithm>

namespace zenta::record {

namespace {

void copyVotes(store::Table &votes, store::Table &print) {
    // A print table short of rows takes what fits; its missing rows are no
    // reason to lose the others.
    const int rows = std::min(votes.recordCount(), print.recordCount());
    for (int row = 0; row < rows; ++row) {
        votes.moveTo(row);
        print.moveTo(row);
        store::updateRow(print, {{store::kVoteFields[0], printedVotes(votes.text(store::kVoteFields[0]))},
                                 {store::kVoteFields[1], printedVotes(votes.text(store::kVoteFields[1]))},
                                 {store::kVoteFields[2], printedVotes(votes.text(store::kVoteFields[2]))},
                                 {store::kVoteFields[3], printedVotes(votes.text(store::kVoteFields[3]))}});
    }
    votes.last();
    print.first();
}

} // namespace

QString printedVotes(const QString &votes) { return votes == u"0" ? QStringLiteral("-") : votes; }

void refreshPrintTables(const PrintRefreshTables &t) {
    store::TableBatch batch{&t.printA, &t.printB, &t.printIV};
    copyVotes(t.votesA, t.printA);
    copyVotes(t.votesB, t.printB);
    copyVotes(t.votesIV, t.printIV);
    batch.finish();
}

void refreshPrintTables(store::TableSet &tables) {
    using store::TableId;
    refreshPrintTables({tables[TableId::VotesA], tables[TableId::VotesB], tables[TableId::VotesIV],
                        tables[TableId::PrintA], tables[TableId::PrintB], tables[TableId::PrintIV]});
}

void stampHeader(store::Table &zapisnica, const QDateTime &when) {
    zapisnica.first();
    store::updateRow(zapisnica, {{zapisnica::DAT_HOD_PO, dateTimeStamp(when)}});
}

} // namespace zenta::record
