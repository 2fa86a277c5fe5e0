// Check numbers KČ3A-KČ3H and KČ4 over real vote tables, the K08/K12/K13/K14
// lines with their column-dependent separators, and the vote-total checks.
#include "common/errors.h"
#include "entry/vote_checks.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/workdir_fixture.h"

#include <QTest>
#include <memory>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// Holds the three vote tables, opened in the directory that wd provides. wd is declared before the
// table pointers, so it is constructed first and destroyed last, after every table object is gone.
struct Tables {
    Workdir wd;
    std::unique_ptr<store::Table> a, b, iv;
    Tables() {
        a = open(TableId::VotesA);
        b = open(TableId::VotesB);
        iv = open(TableId::VotesIV);
    }
    // Builds the table from its schema's component and path, rooted at wd.path(), and opens it
    // before handing it out; the constructor calls this for VotesA, VotesB and VotesIV in that
    // order.
    std::unique_ptr<store::Table> open(TableId id) {
        auto t = std::make_unique<store::Table>(store::schema(id).component, store::schema(id).path, wd.path());
        t->open();
        return t;
    }
    // Writes the vote text into the cell councilCell maps the candidate to: VotesA when the cell
    // names it, otherwise VotesB. The optional is dereferenced unchecked, so only candidate
    // numbers that have a cell (1 to 320 in these tests) may be passed. The text is stored as
    // given, which lets notANumberStops plant a value that is not a number.
    void council(int candidate, const QString &votes) {
        const auto cell = *store::councilCell(candidate);
        store::Table &t = cell.table == TableId::VotesA ? *a : *b;
        t.moveTo(cell.row);
        store::updateRow(t, {{cell.field, votes}});
    }
    // Same as council, but the cell comes from chairmanCell and the write always goes to VotesIV.
    void chairman(int candidate, const QString &votes) {
        const auto cell = *store::chairmanCell(candidate);
        iv->moveTo(cell.row);
        store::updateRow(*iv, {{cell.field, votes}});
    }
};

using Votes = QList<QPair<int, QString>>;

} // namespace

class VoteChecksTest : public QObject {
    Q_OBJECT
private slots:
    void councilCheckNumbers_data();
    void councilCheckNumbers();
    void councilLines_data();
    void councilLines();
    void chairman_data();
    void chairman();
    void repeatedRunsGiveTheSameNumbers();
    void notANumberStops();
    void councilTotal_data();
    void councilTotal();
    void chairmanTotal();
};

// Each check number is the sum of candidate number times votes over one column of 40 candidates:
// KČ3A-KČ3D take 1-40, 41-80, 81-120 and 121-160 in VotesA, and KČ3E-KČ3H take 161-200 up to
// 281-320 in VotesB. For "column ends": 40×1 = 40, 120×2 = 240 and 121×1 + 160×1 = 281, with 5
// votes in all.
void VoteChecksTest::councilCheckNumbers_data() {
    QTest::addColumn<Votes>("votes");
    QTest::addColumn<QList<qint64>>("a");  // KČ3A-KČ3D and the total of III.A
    QTest::addColumn<QList<qint64>>("b");  // KČ3E-KČ3H and the total of III.B
    QTest::newRow("all zero") << Votes{} << QList<qint64>{0, 0, 0, 0, 0} << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("candidates 1 and 2") << Votes{{1, "10"}, {2, "5"}} << QList<qint64>{20, 0, 0, 0, 15}
                                        << QList<qint64>{0, 0, 0, 0, 0};
    // 41 opens the second column of VotesA, so 41×3 = 123 lands in KČ3B.
    QTest::newRow("candidate 41") << Votes{{41, "3"}} << QList<qint64>{0, 123, 0, 0, 3} << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("column ends") << Votes{{40, "1"}, {120, "2"}, {121, "1"}, {160, "1"}}
                                 << QList<qint64>{40, 0, 240, 281, 5} << QList<qint64>{0, 0, 0, 0, 0};
    // 161 and 320 are the two ends of VotesB: 161×2 = 322 goes to KČ3E and 320×1 = 320 to KČ3H,
    // while VotesA stays all zero.
    QTest::newRow("candidate 161 and 320") << Votes{{161, "2"}, {320, "1"}} << QList<qint64>{0, 0, 0, 0, 0}
                                           << QList<qint64>{322, 0, 0, 320, 3};
    // 121 + ... + 160 = 5620, and 5620×999999 = 5619994380 for KČ3D; the total is 40×999999 =
    // 39999960.
    Votes full;
    for (int n = 121; n <= 160; ++n)
        full.append({n, "999999"});
    // 999999 * (121 + ... + 160) does not fit into 32 bits.
    QTest::newRow("beyond 32 bits") << full << QList<qint64>{0, 0, 0, 5619994380LL, 39999960}
                                    << QList<qint64>{0, 0, 0, 0, 0};
}

void VoteChecksTest::councilCheckNumbers() {
    QFETCH(Votes, votes);
    QFETCH(QList<qint64>, a);
    QFETCH(QList<qint64>, b);
    Tables t;
    for (const auto &[n, v] : votes)
        t.council(n, v);
    // The ballot count 99999999 keeps every vote below the limit and the register count 320 covers
    // every candidate, so no finding should arise; the flag is false for VotesA and true for
    // VotesB.
    const auto ra = entry::computeCouncilChecks(*t.a, false, "99999999", "320");
    const auto rb = entry::computeCouncilChecks(*t.b, true, "99999999", "320");
    // Reads the four check numbers and then the total, in the same order as the data columns.
    QCOMPARE((QList<qint64>{ra.checkNumbers[0], ra.checkNumbers[1], ra.checkNumbers[2], ra.checkNumbers[3], ra.total}), a);
    QCOMPARE((QList<qint64>{rb.checkNumbers[0], rb.checkNumbers[1], rb.checkNumbers[2], rb.checkNumbers[3], rb.total}), b);
    QVERIFY(ra.findings.empty());
}

// Here the ballot count is 100, so K08 fires above 100 votes, and registered sets the register
// size for K12. The separators follow the column: K08 uses spaces in the first and third columns
// and ", " in the second; K12 uses two spaces in the first column, ",  " in the second and five
// spaces in the third.
void VoteChecksTest::councilLines_data() {
    QTest::addColumn<Votes>("votes");
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QStringList>("lines");
    const QString k08 = QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. ");
    const QString k12 = QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: ");
    // A vote count equal to the 100 ballots is allowed; only a higher one yields K08.
    QTest::newRow("equal to ballots") << Votes{{5, "100"}} << "320" << QStringList{};
    QTest::newRow("first column") << Votes{{5, "101"}} << "320"
                                  << QStringList{k08 + "5.     pl. hlasy = 101     pl. hl. lístky = 100"};
    QTest::newRow("second column") << Votes{{45, "101"}} << "320"
                                   << QStringList{k08 + "45.,  pl. hlasy = 101,  pl. hl. lístky = 100"};
    QTest::newRow("third column") << Votes{{100, "101"}} << "320"
                                  << QStringList{k08 + "100.     pl. hlasy = 101     pl. hl. lístky = 100"};
    // Candidate 52 is also above the register of 50 but has no votes, so only 51 is reported.
    QTest::newRow("above register") << Votes{{51, "2"}, {52, "0"}} << "50"
                                    << QStringList{k12 + "51,  počet v registri: 50"};
    QTest::newRow("register gaps by column")
        << Votes{{30, "1"}, {90, "1"}} << "20"
        << QStringList{k12 + "30  počet v registri: 20", k12 + "90     počet v registri: 20"};
    // Findings follow candidate order, not the order of writing: 55 comes before 60, and candidate
    // 60 gets its K08 line before its K12 line.
    QTest::newRow("K08 before K12") << Votes{{60, "150"}, {55, "1"}} << "50"
                                    << QStringList{k12 + "55,  počet v registri: 50",
                                                   k08 + "60.,  pl. hlasy = 150,  pl. hl. lístky = 100",
                                                   k12 + "60,  počet v registri: 50"};
    // 200 closes the first column of VotesB and 250 sits in its third (241-280), so both use the
    // spaced separators; these lines can only come from the second computeCouncilChecks call.
    QTest::newRow("second half") << Votes{{200, "101"}, {250, "1"}} << "240"
                                 << QStringList{k08 + "200.     pl. hlasy = 101     pl. hl. lístky = 100",
                                                k12 + "250     počet v registri: 240"};
}

void VoteChecksTest::councilLines() {
    QFETCH(Votes, votes);
    QFETCH(QString, registered);
    QFETCH(QStringList, lines);
    Tables t;
    for (const auto &[n, v] : votes)
        t.council(n, v);
    // VotesA findings come first and VotesB findings after them, which is the order the expected
    // lists keep.
    QStringList got = entry::memoLines(entry::computeCouncilChecks(*t.a, false, "100", registered).findings);
    got += entry::memoLines(entry::computeCouncilChecks(*t.b, true, "100", registered).findings);
    QCOMPARE(got, lines);
}

// computeChairmanChecks gets 50 ballots and a register of 10. KČ4 is the sum of candidate number
// times votes over VotesIV: for "candidate 32", 32×1 + 1×4 = 36, with a total of 5.
void VoteChecksTest::chairman_data() {
    QTest::addColumn<Votes>("votes");
    QTest::addColumn<qint64>("kc4");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QStringList>("lines");
    const QString k13 = QStringLiteral("K13: Väčší počet kandidátov na predsedu v zápisnici ako v registri: počet na zápisnici: ");
    const QString k14 = QStringLiteral("K14 : Príliš vysoký počet hlasov pre kandidáta na predsedu č. ");
    QTest::newRow("candidate 9") << Votes{{9, "2"}} << qint64(18) << qint64(2) << QStringList{};
    QTest::newRow("candidate 32") << Votes{{32, "1"}, {1, "4"}} << qint64(36) << qint64(5)
                                  << QStringList{k13 + "32     počet v registri: 10"};
    QTest::newRow("equal to ballots") << Votes{{3, "50"}} << qint64(150) << qint64(50) << QStringList{};
    // 51 votes exceed the 50 ballots and 12 is above the register of 10, so both lines appear, K13
    // first; KČ4 is 12×51 = 612.
    QTest::newRow("K13 before K14") << Votes{{12, "51"}} << qint64(612) << qint64(51)
                                    << QStringList{k13 + "12     počet v registri: 10",
                                                   k14 + "12.      pl. hlasy = 51     pl. hl. lístky = 50"};
}

void VoteChecksTest::chairman() {
    QFETCH(Votes, votes);
    QFETCH(qint64, kc4);
    QFETCH(qint64, total);
    QFETCH(QStringList, lines);
    Tables t;
    for (const auto &[n, v] : votes)
        t.chairman(n, v);
    const auto r = entry::computeChairmanChecks(*t.iv, "50", "10");
    QCOMPARE(r.checkNumber, kc4);
    QCOMPARE(r.total, total);
    QCOMPARE(entry::memoLines(r.findings), lines);
}

// Both runs read the same unchanged table, so the numbers, the total and the K08 finding for
// candidate 47 (101 votes over 100 ballots) must match exactly.
void VoteChecksTest::repeatedRunsGiveTheSameNumbers() {
    Tables t;
    t.council(7, "11");
    t.council(47, "101");
    const auto first = entry::computeCouncilChecks(*t.a, false, "100", "320");
    const auto second = entry::computeCouncilChecks(*t.a, false, "100", "320");
    QCOMPARE(second.checkNumbers, first.checkNumbers);
    QCOMPARE(second.total, first.total);
    QCOMPARE(second.findings, first.findings);
}

// A vote cell whose text is not a number makes the council computation throw ConversionError
// instead of counting the cell.
void VoteChecksTest::notANumberStops() {
    Tables t;
    t.council(3, "x");
    QVERIFY_THROWS_EXCEPTION(ConversionError, entry::computeCouncilChecks(*t.a, false, "100", "320"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, entry::computeChairmanChecks(*t.iv, "", "32"));
}

// checkCouncilTotal gets 100 ballots and 5 seats, so the total must lie between 100 and 100×5 =
// 500, both ends included; 501 and 99 each give one K07 finding. memoLine is the single-line text,
// and boxText is the same message broken into lines with \r.
void VoteChecksTest::councilTotal_data() {
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("upper bound") << "500" << QStringList{} << QStringList{};
    QTest::newRow("lower bound") << "100" << QStringList{} << QStringList{};
    QTest::newRow("above product")
        << "501"
        << QStringList{"K07 : Súčin počtu platných hl. lístkov odovzd. pre voľby zast. a počtu poslancov, ktorý má byť zvolený je menší ako súčet platných hlasov získaných všetkými kandidátmi súčin: 500  ,  súčet: 501 "}
        << QStringList{"K07 : \rSúčin počtu platných hl. lístkov odovzd. pre voľby zast. a počtu poslancov,\rktorý má byť zvolený je menší ako súčet platných hlasov získaných všetkými\rkandidátmi \rsúčin: 500  ,  súčet: 501 "};
    QTest::newRow("below ballots")
        << "99"
        << QStringList{"K07 : Počet platných hlasov získaných všetkými kandidátmi je menší ako počet platných hl. lístkov odovzd. pre voľby zast. Počet platných hlasov: 99   , počet platných hl. lístkov: 100 "}
        << QStringList{"K07 : \rPočet platných hlasov získaných všetkými kandidátmi \rje menší ako počet platných hl. lístkov odovzd. pre voľby zast. \rPočet platných hlasov: 99   , počet platných hl. lístkov: 100 "};
}

void VoteChecksTest::councilTotal() {
    QFETCH(QString, total);
    QFETCH(QStringList, memo);
    QFETCH(QStringList, boxes);
    QStringList gotMemo, gotBoxes;
    // Collects both texts of every finding in order, so a missing or extra finding shows up in
    // either list.
    for (const auto &f : entry::checkCouncilTotal("100", "5", total)) {
        gotMemo << f.memoLine;
        gotBoxes << f.boxText;
    }
    QCOMPARE(gotMemo, memo);
    QCOMPARE(gotBoxes, boxes);
}

void VoteChecksTest::chairmanTotal() {
    // The first argument is the ballot count and the second is the chairman vote total, as the K09
    // text shows: 39 votes against 40 ballots.
    QVERIFY(entry::checkChairmanTotal("40", "40").empty());
    const auto f = entry::checkChairmanTotal("40", "39");
    QCOMPARE(f.size(), size_t(1));
    QCOMPARE(f[0].memoLine, QStringLiteral("K09 : Počet hlasov na predsedu nesúhlasí s počtom platných hlasovacích lístkov odovzdaných pre voľby predsedu. Počet hlasov na predsedu : 39,počet platných hl. lístkov odovzdaných pre voľbu predsedu: 40"));
    QCOMPARE(f[0].boxText, QStringLiteral("K09 : Počet hlasov na predsedu nesúhlasí s počtom platných\rhlasovacích lístkov odovzdaných pre voľby predsedu.\rPočet hlasov na predsedu : 39\rpočet platných hl. lístkov odovzdaných pre voľbu predsedu: 40"));
    // All zero with ballots above 0: the totals disagree.
    QCOMPARE(entry::checkChairmanTotal("1", "0").size(), size_t(1));
}

// QTEST_APPLESS_MAIN runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(VoteChecksTest)
#include "test_vote_checks.moc"
