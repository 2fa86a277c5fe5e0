/*
 * Runs the whole record check on open tables and saves its results, with no window involved.
 * Identification fields come from the state table first; only if that check does not stop are the
 * candidate counts and seats looked up. The ballot counts then feed the council checks for both
 * vote tables and the chairman check. Every memo line is gathered in check order into one list.
 * The state row is then updated in one edit and post, and only after that is the error-protocol
 * table rebuilt from the verdict on the memo.
 */
#include "complete_check.h"

#include "entry/ballot_counts.h"
#include "entry/identification.h"
#include "entry/vote_checks.h"
#include "record/error_protocol.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"

#include <QStringList>

using namespace zenta;
using store::TableId;

void completeCheckOnTables(store::TableSet &tables, const std::function<void(const QString &)> &notice) {
    namespace stav = store::stav;
    store::Table &state = tables[TableId::Stav];
    // The identification and ballot fields are read from the first row of the state table.
    state.first();
    QStringList memo;
    // The first argument is dropped, so only the line text reaches the memo.
    const entry::ReportFn toMemo = [&memo](const QString &, const QString &line) { memo << line; };

    // kc1_kontrola with the figures of a freshly started program.
    const entry::IdentificationFields fields{state.text(stav::VOL_OBV), state.text(stav::OBEC),
                                             state.text(stav::VOL_OKRSOK), state.text(stav::NAZOV_OBCE),
                                             state.text(stav::KC1)};
    const entry::IdentificationResult id =
        entry::checkIdentification(fields, tables[TableId::Obce], toMemo);
    // These "0" texts stay when identification stops, so the later checks run with zero candidates
    // and zero seats.
    QString councilCandidates = QStringLiteral("0");
    QString chairmanCandidates = QStringLiteral("0");
    QString seats = QStringLiteral("0");
    if (!id.stopped) {
        const auto council = entry::lookUpCouncilCandidates(fields.area, councilCandidates, tables[TableId::Obvody]);
        const auto chairman = entry::lookUpChairmanCandidates(fields.area, chairmanCandidates, tables[TableId::Kraje]);
        // A non-empty defaultMessage means the look-up fell back to its default. It is passed on
        // only when a notice callback was given.
        for (const QString &text : {council.defaultMessage, chairman.defaultMessage})
            if (!text.isEmpty() && notice)
                notice(text);
        councilCandidates = council.text;
        chairmanCandidates = chairman.text;
        // If no seat count is found, value_or keeps the current value, which is "0".
        seats = entry::lookUpSeats(fields.area, tables[TableId::Obvody]).value_or(seats);
    }

    // kc2_kontrola.
    const entry::BallotCounts counts{state.text(stav::POC_OPR_OS), state.text(stav::VYD_OBAL),
                                     state.text(stav::ODOV_OBAL), state.text(stav::PL_HL_ZAST),
                                     state.text(stav::PL_HL_PRED)};
    const entry::BallotCheckResult ballots = entry::checkBallotCounts(counts);
    for (const entry::Finding &f : ballots.findings)
        memo << f.memoLine;

    // kc3a_kontrola, kc3b_kontrola, k07, kc4_kontrola, k09.
    const entry::CouncilChecks a =
        entry::computeCouncilChecks(tables[TableId::VotesA], false, counts.councilBallots, councilCandidates);
    memo << a.lines;
    const entry::CouncilChecks b =
        entry::computeCouncilChecks(tables[TableId::VotesB], true, counts.councilBallots, councilCandidates);
    memo << b.lines;
    // The council total is the sum of both tables' totals, turned into text because the check
    // compares texts. For example, totals of 120 and 35 are passed as "155".
    for (const auto &f : entry::checkCouncilTotal(counts.councilBallots, seats, QString::number(a.total + b.total)))
        memo << f.memoLine;
    const entry::ChairmanChecks iv =
        entry::computeChairmanChecks(tables[TableId::VotesIV], counts.chairmanBallots, chairmanCandidates);
    memo << iv.lines;
    for (const auto &f : entry::checkChairmanTotal(counts.chairmanBallots, QString::number(iv.total)))
        memo << f.memoLine;
    // Everything the checks refresh in one post: a conversion error on the
    // way leaves the state row as it was.
    state.first();
    state.edit();
    // KČ1 and the municipality name are written only when identification ran to the end with a
    // correct header. Otherwise the stored values are left as they were.
    if (!id.stopped && id.headerCorrect) {
        state.setText(stav::KC1, id.kc1);
        state.setText(stav::NAZOV_OBCE, id.name);
    }
    state.setText(stav::KC2, ballots.kc2);
    // The fields are treated as one consecutive run. For i = 2, a's third number goes to KC3A+2
    // and b's third goes to KC3A+6.
    for (int i = 0; i < 4; ++i) {
        state.setText(stav::KC3A + i, QString::number(a.checkNumbers[size_t(i)]));
        state.setText(stav::KC3A + 4 + i, QString::number(b.checkNumbers[size_t(i)]));
    }
    state.setText(stav::KC4, QString::number(iv.checkNumber));
    state.post();

    // The protocol is rebuilt from the complete memo only after the state row has been posted.
    record::storeProtocol(tables[TableId::ChybProtokol], record::judgeProtocol(memo).lines);
}
