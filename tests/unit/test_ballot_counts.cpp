// The Part II check: findings K03-K06 and I11 with their exact texts, KČ2.
#include "common/errors.h"
#include "entry/ballot_counts.h"

#include <QTest>

using namespace zenta;
using namespace zenta::entry;

namespace {
// Each finding is checked in two texts: boxText, which uses \r for line breaks and is collected
// into one message box, and memoLine, a single line. Both are compared character for character,
// numbers and blanks included. For this row, counts 0 to 4 are 80, 100, 110, 120 and 130.
const QString K03box = QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky\r  osoby: 80  vyd. obálky: 100\r\r");
const QString K03memo = QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky   osoby: 80  vyd. obálky: 100");
const QString K04box = QStringLiteral("K04 : Počet voličov, ktorým boli vydané obálky je menší ako počet odovzdaných obálok,\r  vyd. obálky: 100,  odovzd. obálky: 110\r\r");
const QString K04memo = QStringLiteral("K04 : Počet voličov, ktorým boli vydané obálky je menší ako počet odovzdaných obálok,  vyd. obálky: 100,  odovzd. obálky: 110");
const QString K05box = QStringLiteral("K05 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľby zastupiteľstva,\r  odovzd. obálky: 110,  platné hl. lístky: 120\r\r");
const QString K05memo = QStringLiteral("K05 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľby zastupiteľstva,  odovzd. obálky: 110,  platné hl. lístky: 120");
const QString K06box = QStringLiteral("K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,\r  odovzd. obálky: 110,  platné hl. lístky: 130\r\r");
const QString K06memo = QStringLiteral("K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,  odovzd. obálky: 110,  platné hl. lístky: 130");
// I11 carries no numbers, so this one pair serves every row that raises it, whatever the counts.
const QString I11box = QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do\r zoznamu voličov a počet voličov, ktorým boli vydané obálky \r");
const QString I11memo = QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov a počet voličov, ktorým boli vydané obálky ");
} // namespace

// Data-driven QTest slots: each _data slot fills a table, and the slot of the same name runs once
// per row, reading its columns through QFETCH.
class BallotCountsTest : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void notANumber_data();
    void notANumber();
    void normalizing();
    void keptKc2_data();
    void keptKc2();
};

// In these rows K03 appears where count 0 is below count 1, K04 where count 1 is below count 2,
// K05 where count 2 is below count 3, K06 where count 2 is below count 4, and I11 where counts 0
// and 1 are equal. KČ2 is the sum of the five counts, e.g. 100+80+80+75+78 = 413.
void BallotCountsTest::findings_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("box");        // the collected message box
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QString>("kc2");
    // No pair of counts trips a finding here, so the collected box is empty and no memo line is
    // written.
    QTest::newRow("plausible") << QStringList{"100", "80", "80", "75", "78"} << "" << QStringList{} << "413";
    // Counts 0 and 1 are both 0, so only I11 is raised, and KČ2 is "0" rather than an empty text.
    QTest::newRow("initial zeros") << QStringList{"0", "0", "0", "0", "0"} << I11box << QStringList{I11memo} << "0";
    QTest::newRow("I11 only") << QStringList{"100", "100", "90", "90", "85"} << I11box << QStringList{I11memo} << "465";
    // All four K findings are raised at once, and their box texts are concatenated in the order
    // K03, K04, K05, K06. KČ2 is 80+100+110+120+130 = 540.
    QTest::newRow("K03-K06") << QStringList{"80", "100", "110", "120", "130"} << K03box + K04box + K05box + K06box
                             << QStringList{K03memo, K04memo, K05memo, K06memo} << "540";
    // Count 2 (70) is below count 4 (75) but not below count 3 (60), so only K06 is raised. KČ2 is
    // 100+80+70+60+75 = 385.
    QTest::newRow("K06 only") << QStringList{"100", "80", "70", "60", "75"}
                              << QStringLiteral("K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,\r  odovzd. obálky: 70,  platné hl. lístky: 75\r\r")
                              << QStringList{"K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,  odovzd. obálky: 70,  platné hl. lístky: 75"}
                              << "385";
    // 80 < 100 raises K03; 100 vs 90 and 90 vs 90 raise nothing else. KČ2 is 80+100+90+90+90 =
    // 450.
    QTest::newRow("K03 alone") << QStringList{"80", "100", "90", "90", "90"}
                               << QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky\r  osoby: 80  vyd. obálky: 100\r\r")
                               << QStringList{K03memo} << "450";
    // Texts are quoted as they stand; the numbers are taken without blanks.
    QTest::newRow("outer blanks") << QStringList{" 80", "100 ", "90", "90", "90"}
                                  << QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky\r  osoby:  80  vyd. obálky: 100 \r\r")
                                  << QStringList{"K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky   osoby:  80  vyd. obálky: 100 "}
                                  << "450";
    // Five counts of 999999 sum to 4999995, which still fits in an int. Counts 0 and 1 are equal,
    // so I11 is the only finding.
    QTest::newRow("largest counts") << QStringList{"999999", "999999", "999999", "999999", "999999"} << I11box
                                    << QStringList{I11memo} << "4999995";
}

// Joining the boxText of every finding in order rebuilds the single message box. The memo gets one
// line per finding.
void BallotCountsTest::findings() {
    QFETCH(QStringList, counts);
    QFETCH(QString, box);
    QFETCH(QStringList, memo);
    QFETCH(QString, kc2);
    // The braces build the five-count argument in the same order as the row's list.
    const BallotCheckResult r = checkBallotCounts({counts[0], counts[1], counts[2], counts[3], counts[4]});
    QString collected;
    QStringList lines;
    for (const Finding &f : r.findings) {
        collected += f.boxText;
        lines << f.memoLine;
    }
    QCOMPARE(collected, box);
    QCOMPARE(lines, memo);
    QCOMPARE(r.kc2, kc2);
}

// position picks which of the five counts is replaced by text; the other four stay "1".
void BallotCountsTest::notANumber_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters pasted") << 2 << "12a";
    // checkBallotCounts refuses an empty count, although normalizeCount turns "" into "0" (see
    // normalizing below).
    QTest::newRow("empty") << 4 << "";
    QTest::newRow("minus inside") << 0 << "1-2";
}

void BallotCountsTest::notANumber() {
    QFETCH(int, position);
    QFETCH(QString, text);
    QStringList c{"1", "1", "1", "1", "1"};
    c[position] = text;
    try {
        checkBallotCounts({c[0], c[1], c[2], c[3], c[4]});
        QFAIL("accepted a count that is not a number");
    } catch (const ConversionError &e) {
        // The message quotes the rejected text exactly as given, so an empty count reads as ''.
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// normalizeCount maps an empty text to "0" and drops leading zeros. Any other non-number throws
// ConversionError.
void BallotCountsTest::normalizing() {
    QCOMPARE(normalizeCount(""), QStringLiteral("0"));
    QCOMPARE(normalizeCount("000120"), QStringLiteral("120"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, normalizeCount("1x"));
}

// KČ2 stored with a count that is left: the sum of the counts as kept, where
// a count never typed into an emptied state table is blank.
void BallotCountsTest::keptKc2_data() {
    // keptKc2 differs from checkBallotCounts in two ways: blank or empty counts add 0, and a count
    // that is not a number makes KČ2 empty instead of throwing.
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("kc2");
    QTest::newRow("all kept") << QStringList{"100", "80", "80", "75", "78"} << "413";
    // "  " counts as blank, like "", so the sum is 120+0+0+0+0 = 120.
    QTest::newRow("blanks count as 0") << QStringList{"120", "", "", "  ", ""} << "120";
    QTest::newRow("largest counts") << QStringList{"999999", "999999", "999999", "999999", "999999"} << "4999995";
    // "8x" gives an empty KČ2 rather than a partial sum of the other four counts.
    QTest::newRow("a count that is not a number") << QStringList{"100", "8x", "80", "75", "78"} << "";
}

void BallotCountsTest::keptKc2() {
    QFETCH(QStringList, kept);
    QFETCH(QString, kc2);
    QCOMPARE(entry::keptKc2({kept[0], kept[1], kept[2], kept[3], kept[4]}), kc2);
}

QTEST_APPLESS_MAIN(BallotCountsTest)
#include "test_ballot_counts.moc"
