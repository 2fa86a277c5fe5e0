#pragma once

#include "entry/finding.h"

#include <QString>
#include <array>
#include <vector>

namespace zenta::store {
class Table;
}

namespace zenta::entry {

// The texts of fields 0-7 of a vote table, row by row: candidate number and
// votes of each of the four column pairs.
using VoteRow = std::array<QString, 8>;
using VoteRows = std::vector<VoteRow>;
VoteRows voteRows(store::Table &votes);

// Check numbers of one council vote table: one weighted sum per column of
// 40 candidates, the vote total and the protocol lines K08 and K12.
struct CouncilChecks {
    std::array<qint64, 4> checkNumbers{};  // KČ3A-KČ3D or KČ3E-KČ3H
    qint64 total = 0;
    Findings findings;  // K08 and K12
};

// Walks the rows of Table6 (first candidate 1) or Table7 (first candidate
// 161). Weighted sums are 64-bit: six-digit counts times candidate numbers
// leave the 32-bit range. Throws ConversionError for a cell or reference
// field that is not a number.
CouncilChecks computeCouncilChecks(const VoteRows &votes, bool secondHalf, const QString &validBallots,
                                   const QString &candidateCount);
CouncilChecks computeCouncilChecks(store::Table &votes, bool secondHalf, const QString &validBallots,
                                   const QString &candidateCount);

struct ChairmanChecks {
    qint64 checkNumber = 0;  // KČ4
    qint64 total = 0;
    Findings findings;       // K13 and K14
};

ChairmanChecks computeChairmanChecks(const VoteRows &votes, const QString &validBallots,
                                     const QString &candidateCount);
ChairmanChecks computeChairmanChecks(store::Table &votes, const QString &validBallots,
                                     const QString &candidateCount);

// K07: the council total against the valid ballots and the seats.
Findings checkCouncilTotal(const QString &validBallots, const QString &seats, const QString &total);
// K09: the chairman total against the valid chairman ballots.
Findings checkChairmanTotal(const QString &validBallots, const QString &total);

} // namespace zenta::entry
