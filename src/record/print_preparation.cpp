#include "record/print_preparation.h"

#include "common/errors.h"
#include "record/record_header.h"
#include "store/table.h"

#include <utility>

namespace zenta::record {

QString printedVotes(const QString &votes) {
    return votes == u"0" ? QStringLiteral("-") : votes;
}

namespace {

// Copies the vote counts of the current rows, then steps both tables.
void copyRow(store::Table &votes, store::Table &print) {
    print.edit();
    for (int field : {1, 3, 5, 7})
        print.setText(field, printedVotes(votes.text(field)));
    print.post();
    print.next();
    votes.next();
}

} // namespace

void refreshPrintTables(store::Table &votesA, store::Table &votesB, store::Table &votesIV, store::Table &printA,
                        store::Table &printB, store::Table &printIV) {
    // A print table shorter than its vote table would have its last row
    // overwritten again and again: refuse it before anything is written.
    for (auto [votes, print] : {std::pair{&votesA, &printA}, {&votesB, &printB}, {&votesIV, &printIV}})
        if (print->recordCount() < votes->recordCount())
            throw StoreError(QStringLiteral("Tlačová tabuľka %1 má %2 riadkov, potrebuje aspoň %3.")
                                 .arg(print->relativePath())
                                 .arg(print->recordCount())
                                 .arg(votes->recordCount()));
    store::TableBatch batch{&printA, &printB, &printIV};
    for (store::Table *t : {&printA, &printB, &printIV, &votesA, &votesB, &votesIV})
        t->first();
    try {
        const int rows = votesA.recordCount();
        for (int i = 0; i < rows; ++i) {
            copyRow(votesA, printA);
            copyRow(votesB, printB);
        }
        const int chairmanRows = votesIV.recordCount();
        for (int i = 0; i < chairmanRows; ++i)
            copyRow(votesIV, printIV);
    } catch (...) {
        for (store::Table *t : {&printA, &printB, &printIV})
            if (t->state() == store::Table::State::Edit || t->state() == store::Table::State::Insert)
                t->cancel();
        throw;
    }
    // Stepping past the last row leaves a table on it.
    for (store::Table *t : {&votesA, &votesB, &votesIV})
        t->last();
    batch.finish();
}

void stampHeader(store::Table &zapisnica, const QString &stamp) {
    store::updateRow(zapisnica, {{zapisnica::DAT_HOD_PO, stamp}});
}

} // namespace zenta::record
