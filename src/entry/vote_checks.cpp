/*
 * Computes the check numbers, vote totals and per-cell findings for the two council vote tables
 * and the chairman vote table, plus the total checks K07 and K09. Vote tables are first read into
 * `VoteRows`: each row has four column pairs, candidate-number text and then votes. The candidate
 * number used for weights, K12/K13 and separators comes from `store::candidateAt`, by table, row
 * and pair. Findings come out column by column and row by row.
 */
#include "entry/vote_checks.h"

#include "common/numbers.h"
#include "store/schema.h"
#include "store/table.h"

namespace zenta::entry {
namespace {

// The three texts put before the votes, the valid-ballot count and the register count in K08/K12
// lines.
struct Separators {
    const char16_t *votes;
    const char16_t *ballots;
    const char16_t *registered;
};

// The lines of the second column carry commas; the first column has a
// shorter gap before the register count.
Separators separatorsFor(int candidate) {
    // Candidates 1–40 get the first set, 41–80 the comma set, and any number above 80 the third
    // set.
    if (candidate <= 40)
        return {u"     pl. hlasy = ", u"     pl. hl. lístky = ", u"  počet v registri: "};
    if (candidate <= 80)
        return {u",  pl. hlasy = ", u",  pl. hl. lístky = ", u",  počet v registri: "};
    return {u"     pl. hlasy = ", u"     pl. hl. lístky = ", u"     počet v registri: "};
}

// A finding whose box shows its memo line.
Finding line(const char *code, const QString &text) { return {QString::fromLatin1(code), text, text}; }

} // namespace

VoteRows voteRows(store::Table &votes) {
    VoteRows rows;
    // The capacity comes from `recordCount`, and the rows from walking the table. The walk leaves
    // the cursor at the end.
    rows.reserve(size_t(votes.recordCount()));
    for (votes.first(); !votes.eof(); votes.next()) {
        VoteRow row;
        // Fields 0–7 are read by position, so the table's first eight fields must be the four
        // number/votes pairs.
        for (int f = 0; f < 8; ++f)
            row[size_t(f)] = votes.text(f);
        rows.push_back(std::move(row));
    }
    return rows;
}

CouncilChecks computeCouncilChecks(store::Table &votes, bool secondHalf, const QString &validBallots,
                                   const QString &candidateCount) {
    return computeCouncilChecks(voteRows(votes), secondHalf, validBallots, candidateCount);
}

ChairmanChecks computeChairmanChecks(store::Table &votes, const QString &validBallots,
                                     const QString &candidateCount) {
    return computeChairmanChecks(voteRows(votes), validBallots, candidateCount);
}

CouncilChecks computeCouncilChecks(const VoteRows &votes, bool secondHalf, const QString &validBallots,
                                   const QString &candidateCount) {
    // Both reference fields are parsed once, before any cell, so a bad reference fails even for an
    // empty table.
    const int ballots = toInt(validBallots);
    const int registered = toInt(candidateCount);
    // The half only decides which candidate numbers `candidateAt` gives for each row and pair.
    const store::TableId id = secondHalf ? store::TableId::VotesB : store::TableId::VotesA;
    CouncilChecks r;
    for (int pair = 0; pair < 4; ++pair) {
        qint64 sum = 0;
        // At most 40 rows are read per column; extra rows are ignored, and a shorter table adds
        // nothing for the missing rows.
        for (int row = 0; row < int(votes.size()) && row < 40; ++row) {
            const int n = store::candidateAt(id, row, pair);
            // The votes sit at odd field 2·pair+1, and the candidate-number text at the even field
            // before them; only that text is quoted in K08.
            const QString &cell = votes[size_t(row)][size_t(2 * pair + 1)];
            const int v = toInt(cell);
            const Separators s = separatorsFor(n);
            // Example: 501 votes against 500 valid ballots gives K08. K08 comes before any K12 of
            // the same cell.
            if (v > ballots)
                r.findings.push_back(line("K08", QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. ") +
                                                     votes[size_t(row)][size_t(2 * pair)] + QString::fromUtf16(s.votes) +
                                                     cell + QString::fromUtf16(s.ballots) + validBallots));
            // A candidate above the register count is reported only when it has votes, so empty
            // rows beyond the register stay silent.
            if (n > registered && v != 0)
                r.findings.push_back(line("K12", QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: ") +
                                                     QString::number(n) + QString::fromUtf16(s.registered) + candidateCount));
            // Example: a candidate numbered 45 with 120 votes adds 5400 to its column's check
            // number.
            sum += qint64(n) * v;
            // The total runs across all four columns of the table.
            r.total += v;
        }
        r.checkNumbers[size_t(pair)] = sum;
    }
    return r;
}

ChairmanChecks computeChairmanChecks(const VoteRows &votes, const QString &validBallots,
                                     const QString &candidateCount) {
    const int ballots = toInt(validBallots);
    const int registered = toInt(candidateCount);
    ChairmanChecks r;
    for (int pair = 0; pair < 4; ++pair) {
        // Only the first 8 rows are read per column, and all four columns add to one check number.
        for (int row = 0; row < int(votes.size()) && row < 8; ++row) {
            const int n = store::candidateAt(store::TableId::VotesIV, row, pair);
            const QString &cell = votes[size_t(row)][size_t(2 * pair + 1)];
            const int v = toInt(cell);
            r.checkNumber += qint64(n) * v;
            r.total += v;
            // Here K13 comes before K14 for the same cell, the reverse of the council order.
            if (n > registered && v != 0)
                r.findings.push_back(line("K13", QStringLiteral("K13: Väčší počet kandidátov na predsedu v zápisnici ako v registri: počet na zápisnici: ") +
                                                     QString::number(n) + QStringLiteral("     počet v registri: ") + candidateCount));
            // K14 quotes the number from `candidateAt`, not the cell text.
            if (v > ballots)
                r.findings.push_back(line("K14", QStringLiteral("K14 : Príliš vysoký počet hlasov pre kandidáta na predsedu č. ") +
                                                     QString::number(n) + QStringLiteral(". ") + QStringLiteral("     pl. hlasy = ") +
                                                     cell + QStringLiteral("     pl. hl. lístky = ") + validBallots));
        }
    }
    return r;
}

Findings checkCouncilTotal(const QString &validBallots, const QString &seats, const QString &total) {
    Findings out;
    // The product is 64-bit. Example: 500 ballots × 9 seats = 4500; a total of 4600 gives the
    // first K07.
    const qint64 product = qint64(toInt(validBallots)) * toInt(seats);
    const int sum = toInt(total);
    if (product < sum) {
        const QString tail = QStringLiteral("súčin: ") + QString::number(product) + QStringLiteral("  ,  súčet: ") + total +
                             QStringLiteral(" ");
        out.push_back({QStringLiteral("K07"),
                       QStringLiteral("K07 : \rSúčin počtu platných hl. lístkov odovzd. pre voľby zast. a počtu poslancov,\r"
                                   "ktorý má byť zvolený je menší ako súčet platných hlasov získaných všetkými\r"
                                   "kandidátmi \r") + tail,
                    QStringLiteral("K07 : Súčin počtu platných hl. lístkov odovzd. pre voľby zast. a počtu poslancov, "
                                   "ktorý má byť zvolený je menší ako súčet platných hlasov získaných všetkými "
                                   "kandidátmi ") + tail});
    }
    // This second K07 is a separate finding with the same code. Both can fire only when the
    // product is below the ballots, for example with 0 seats.
    if (sum < toInt(validBallots)) {
        const QString tail = QStringLiteral("Počet platných hlasov: ") + total +
                             QStringLiteral("   , počet platných hl. lístkov: ") + validBallots + QStringLiteral(" ");
        out.push_back({QStringLiteral("K07"),
                       QStringLiteral("K07 : \rPočet platných hlasov získaných všetkými kandidátmi \r"
                                   "je menší ako počet platných hl. lístkov odovzd. pre voľby zast. \r") + tail,
                    QStringLiteral("K07 : Počet platných hlasov získaných všetkými kandidátmi "
                                   "je menší ako počet platných hl. lístkov odovzd. pre voľby zast. ") + tail});
    }
    return out;
}

Findings checkChairmanTotal(const QString &validBallots, const QString &total) {
    // K09 fires on any difference, above or below.
    if (toInt(total) == toInt(validBallots))
        return {};
    return {{QStringLiteral("K09"),
             QStringLiteral("K09 : Počet hlasov na predsedu nesúhlasí s počtom platných\r"
                            "hlasovacích lístkov odovzdaných pre voľby predsedu.\r"
                            "Počet hlasov na predsedu : ") + total + QStringLiteral("\r") +
                 QStringLiteral("počet platných hl. lístkov odovzdaných pre voľbu predsedu: ") + validBallots,
             QStringLiteral("K09 : Počet hlasov na predsedu nesúhlasí s počtom platných "
                            "hlasovacích lístkov odovzdaných pre voľby predsedu. "
                            "Počet hlasov na predsedu : ") + total +
                 QStringLiteral(",počet platných hl. lístkov odovzdaných pre voľbu predsedu: ") + validBallots}};
}

} // namespace zenta::entry
