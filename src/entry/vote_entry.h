#pragma once

#include "store/schema.h"

#include <QString>
#include <optional>
#include <vector>

namespace zenta::entry {

enum class VoteGrid { IIIA, IIIB, IV };

// A warning shown while votes are typed: a plain message box, preceded by
// the system beep where `beep` is set; or an information box.
struct EntryMessage {
    enum Kind { Plain, Information } kind = Plain;
    bool beep = false;
    QString text;
};

struct VoteCommitInput {
    VoteGrid grid;
    QString typed;           // text committed from the cell editor
    QString candidateCell;   // text of the candidate-number cell of the pair ("41.")
    QString candidateCount;  // p_poslancov (III.A, III.B) or p_predsedov (IV)
    QString validBallots;    // MaskEdit7 (III.A, III.B) or MaskEdit8 (IV)
};

struct VoteCommitResult {
    QString stored;                      // text written into the vote cell
    std::vector<EntryMessage> messages;  // in the order shown
};

// The commit of a typed vote count: normalised, stored whatever it is, with
// the warnings of the grid. Throws ConversionError when a reference field
// or the candidate-number cell is not a number.
VoteCommitResult commitVote(const VoteCommitInput &input);

struct QuickEntryPlan {
    std::vector<EntryMessage> messages;  // in the order shown
    bool refocusCandidate = false;       // focus back to MaskEdit9 after the messages
    bool stop = false;                   // candidate above 320: nothing more
    std::optional<store::VoteCell> target;
};

// What the quick entry does for candidate `candidate` with `votes` votes
// (both already normalised). Throws ConversionError for a reference field
// that is not a number.
QuickEntryPlan planQuickEntry(int candidate, int votes, const QString &votesText, const QString &candidateCount,
                              const QString &validBallots);

} // namespace zenta::entry
