#pragma once

#include "entry/finding.h"

#include <QString>

namespace zenta::entry {

// The five counts of the ballot box as they stand on screen.
struct BallotCounts {
    QString entitled;         // MaskEdit4, P
    QString issued;           // MaskEdit5, V
    QString handedIn;         // MaskEdit6, O
    QString councilBallots;   // MaskEdit7, Z
    QString chairmanBallots;  // MaskEdit8, R
};

struct BallotCheckResult {
    Findings findings;  // K03, K04, K05, K06, I11 in this order
    QString kc2;
};

// Compares the counts with each other and computes KČ2. Throws
// ConversionError when a count (without its outer blanks) is not a number.
BallotCheckResult checkBallotCounts(const BallotCounts &counts);

// KČ2 of the counts as they are kept in the state table, where a count never
// typed may still be blank (taken as 0); empty when a kept count is not a
// number, since no sum would be true then.
QString keptKc2(const BallotCounts &counts);

// Text of a count after leaving its field: empty becomes "0".
QString normalizeCount(const QString &text);

} // namespace zenta::entry
