/*
 * Handles a vote count typed into a grid cell, and plans the quick entry of one council
 * candidate's votes. `commitVote` turns the typed text into a number, using 0 when it is not one.
 * It then lists warnings for a candidate above the registered count and for votes above the valid
 * ballots. `planQuickEntry` checks the candidate against 320 and the registered count and the
 * votes against the valid ballots, then picks the target cell through `store::councilCell`. Both
 * return their messages in display order; showing them is left to the caller.
 */
#include "entry/vote_entry.h"

#include "common/numbers.h"

namespace zenta::entry {

VoteCommitResult commitVote(const VoteCommitInput &in) {
    VoteCommitResult r;
    const QString typed = in.typed.trimmed();
    int votes = 0;
    // An empty cell is no number either: it is stored as "0" with the message.
    if (!tryToInt(typed, &votes)) {
        votes = 0;
        r.messages.push_back({EntryMessage::Plain, in.grid != VoteGrid::IIIA,
                              QStringLiteral("Problém!  Toto nie je číslo: ") + typed});
    }
    r.stored = QString::number(votes);

    // The candidate cell ends with a dot ("41."), and dropping the last character leaves "41". An
    // empty cell becomes "0", so the register check compares 0.
    QString cell = in.candidateCell.isEmpty() ? QStringLiteral("0.") : in.candidateCell;
    const QString number = cell.left(cell.size() - 1);
    // Only votes above zero are checked. Only the III.A text carries the K12 code; III.B and IV
    // show a plain maximum.
    if (toInt(in.candidateCount) < toInt(number) && votes != 0) {
        QString text;
        switch (in.grid) {
        case VoteGrid::IIIA:
            text = QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako \rv registri: \rpočet na zápisnici: ") +
                   number + QStringLiteral("     počet v registri: ") + in.candidateCount;
            break;
        case VoteGrid::IIIB:
            text = QStringLiteral("Max. počet poslancov je ") + in.candidateCount;
            break;
        case VoteGrid::IV:
            text = QStringLiteral("Max. počet kand. na predsedu je ") + in.candidateCount;
            break;
        }
        r.messages.push_back({EntryMessage::Plain, true, text});
    }
    // The stored, normalised count is compared and quoted. Example: 600 votes against 500 valid
    // ballots gives K14 on grid IV and K08 otherwise.
    if (votes > toInt(in.validBallots)) {
        const QString head = in.grid == VoteGrid::IV
                                 ? QStringLiteral("K14 : Príliš vysoký počet hlasov pre kandidáta na predsedu č. ")
                                 : QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. ");
        r.messages.push_back({EntryMessage::Plain, true,
                              head + number + QStringLiteral(". ") + QStringLiteral("     pl. hlasy = ") + r.stored +
                                  QStringLiteral("     pl. hl. lístky = ") + in.validBallots});
    }
    return r;
}

QuickEntryPlan planQuickEntry(int candidate, int votes, const QString &votesText, const QString &candidateCount,
                              const QString &validBallots) {
    QuickEntryPlan plan;
    // Above 320 nothing else is checked and no target is set.
    if (candidate > 320) {
        plan.messages.push_back({EntryMessage::Information, false, QStringLiteral("Poradové číslo je > ako 320 ")});
        plan.refocusCandidate = true;
        plan.stop = true;
        return plan;
    }
    // A candidate above the registered count only warns and asks for refocus; the vote check and
    // target still follow.
    if (candidate > toInt(candidateCount)) {
        plan.messages.push_back(
            {EntryMessage::Information, false, QStringLiteral("Poradové číslo poslanca je > ako počet kandidátov ")});
        plan.refocusCandidate = true;
    }
    if (votes > toInt(validBallots)) {
        plan.messages.push_back({EntryMessage::Plain, true,
                                 QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. ") +
                                     QString::number(candidate) + QStringLiteral(". ") +
                                     QStringLiteral("     pl. hlasy = ") + votesText +
                                     QStringLiteral("     pl. hl. lístky = ") + validBallots});
    }
    // A candidate of 0 or below gets no target cell, though its messages are still returned.
    if (candidate >= 1)
        plan.target = store::councilCell(candidate);
    return plan;
}

} // namespace zenta::entry
