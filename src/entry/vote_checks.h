#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace zenta::store {
class Table;
}

namespace zenta::entry {

// Check numbers of one council vote table: one weighted sum per column of
// 40 candidates, the vote total and the protocol lines K08 and K12.
struct CouncilChecks {
    std::array<qint64, 4> checkNumbers{};  // KČ3A-KČ3D or KČ3E-KČ3H
    qint64 total = 0;
    QStringList lines;
};

// Walks Table6 (first candidate 1) or Table7 (first candidate 161).
// Weighted sums are 64-bit: six-digit counts times candidate numbers leave
// the 32-bit range. Throws ConversionError for a cell or reference field
// that is not a number.
CouncilChecks computeCouncilChecks(store::Table &votes, bool secondHalf, const QString &validBallots,
                                   const QString &candidateCount);

struct ChairmanChecks {
    qint64 checkNumber = 0;  // KČ4
    qint64 total = 0;
    QStringList lines;       // K13 and K14
};

ChairmanChecks computeChairmanChecks(store::Table &votes, const QString &validBallots,
                                     const QString &candidateCount);

// A vote-total finding: the text of its box and its memo line.
struct TotalFinding {
    QString boxText;
    QString memoLine;
};

// K07: the council total against the valid ballots and the seats.
QList<TotalFinding> checkCouncilTotal(const QString &validBallots, const QString &seats, const QString &total);
// K09: the chairman total against the valid chairman ballots.
QList<TotalFinding> checkChairmanTotal(const QString &validBallots, const QString &total);

} // namespace zenta::entry
