/*
 * Checks the five ballot-box counts against each other and builds the KČ2 control sum.
 * `checkBallotCounts` parses each trimmed count with `toInt`. It adds a finding for each broken
 * step of the chain entitled ≥ issued ≥ handed-in ≥ each valid-ballot count, then a note when
 * entitled equals issued, and sums all five. `keptKc2` builds the same sum from stored text,
 * taking blanks as zero and returning empty instead of failing. `normalizeCount` gives the text of
 * a count once its field is left.
 */
#include "entry/ballot_counts.h"

#include "common/numbers.h"

namespace zenta::entry {

BallotCheckResult checkBallotCounts(const BallotCounts &c) {
    const qint64 p = toInt(c.entitled.trimmed());
    const qint64 v = toInt(c.issued.trimmed());
    const qint64 o = toInt(c.handedIn.trimmed());
    const qint64 z = toInt(c.councilBallots.trimmed());
    const qint64 r = toInt(c.chairmanBallots.trimmed());

    BallotCheckResult result;
    // The code is the first three characters of the box text, so every box text must start with
    // its code ("K03", "I11"). The box text breaks lines with "\r"; the memo line joins the same
    // parts on one line.
    auto add = [&](const QString &box, const QString &memo) { result.findings.push_back({box.left(3), box, memo}); };
    // Example: entitled 100 and issued 120 give K03. Findings quote the raw field texts,
    // untrimmed, while the comparisons use the trimmed numbers.
    if (p < v) {
        const QString head = QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky");
        const QString tail = QStringLiteral("osoby: ") + c.entitled + QStringLiteral("  vyd. obálky: ") + c.issued;
        add(head + QStringLiteral("\r  ") + tail + QStringLiteral("\r\r"), head + QStringLiteral("   ") + tail);
    }
    if (v < o) {
        const QString head = QStringLiteral("K04 : Počet voličov, ktorým boli vydané obálky je menší ako počet odovzdaných obálok,");
        const QString tail = QStringLiteral("  vyd. obálky: ") + c.issued + QStringLiteral(",  odovzd. obálky: ") + c.handedIn;
        add(head + QStringLiteral("\r") + tail + QStringLiteral("\r\r"), head + tail);
    }
    // K05 and K06 each compare against handed-in on their own, so both can fire for one box.
    if (o < z) {
        const QString head = QStringLiteral(
            "K05 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľby zastupiteľstva,");
        const QString tail =
            QStringLiteral("  odovzd. obálky: ") + c.handedIn + QStringLiteral(",  platné hl. lístky: ") + c.councilBallots;
        add(head + QStringLiteral("\r") + tail + QStringLiteral("\r\r"), head + tail);
    }
    if (o < r) {
        const QString head =
            QStringLiteral("K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,");
        const QString tail =
            QStringLiteral("  odovzd. obálky: ") + c.handedIn + QStringLiteral(",  platné hl. lístky: ") + c.chairmanBallots;
        add(head + QStringLiteral("\r") + tail + QStringLiteral("\r\r"), head + tail);
    }
    // I11 is a note, not an error; it cannot occur together with K03, which needs entitled below
    // issued.
    if (p == v) {
        add(QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do\r"
                           " zoznamu voličov a počet voličov, ktorým boli vydané obálky \r"),
            QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do"
                           " zoznamu voličov a počet voličov, ktorým boli vydané obálky "));
    }
    // The sum is 64-bit. Example: 100 + 90 + 90 + 85 + 88 gives "453". It is computed whether or
    // not any finding was added.
    result.kc2 = QString::number(p + v + o + z + r);
    return result;
}

QString keptKc2(const BallotCounts &c) {
    qint64 sum = 0;
    for (const QString *count : {&c.entitled, &c.issued, &c.handedIn, &c.councilBallots, &c.chairmanBallots}) {
        const QString text = count->trimmed();
        // A blank count leaves `value` at 0. Any non-blank count that is not a number drops the
        // whole sum and returns an empty string.
        int value = 0;
        if (!text.isEmpty() && !tryToInt(text, &value))
            return {};
        sum += value;
    }
    return QString::number(sum);
}

// Unlike a district, whose empty text becomes "1", an empty count becomes "0".
QString normalizeCount(const QString &text) { return normalizeNumber(text, QStringLiteral("0")); }

} // namespace zenta::entry
