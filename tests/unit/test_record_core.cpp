// The record without a window: the state-table positions pinned to their
// names, the complete check run on the tables of a working directory, the
// refresh of the print tables and the stamp of the record header.
#include "common/errors.h"
#include "record/complete_check.h"
#include "record/print_tables.h"
#include "record/record_header.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"
#include "support/workdir_fixture.h"

#include <QDir>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// Fixture over an open working directory. It writes through the tables in `set`. It reads back
// through `rows`, which opens its own `Table` named "probe" on the schema's file in `workdir`, so
// each check sees what was stored in the file.
struct Tables : OpenWorkdir {
    // Each pair is a field position and its text, all written to the row the Stav table stands on.
    void state(std::initializer_list<std::pair<int, QString>> values) { store::updateRow(set[TableId::Stav], values); }
    void votes(TableId id, int row, int field, const QString &votes) {
        // `updateRow` writes the row the table stands on, so the move comes first. For example,
        // `votes(VotesA, 4, 3, ...)` writes row 4 and not row 0.
        set[id].moveTo(row);
        store::updateRow(set[id], {{field, votes}}, store::SetTextHooks::Skip);
    }
    QList<QStringList> rows(TableId id) {
        // A second table object on the same file. The open tables in `set` stay where they are
        // while the file is read.
        store::Table t(QStringLiteral("probe"), store::schema(id).path, workdir.path());
        t.open();
        QList<QStringList> out;
        // Every record becomes one list holding every field as text, in schema order, so
        // `row[KC1]` indexes by field position.
        for (int r = 0; r < t.recordCount(); ++r) {
            QStringList row;
            for (int f = 0; f < t.fieldCount(); ++f)
                row << t.textAt(r, f);
            out << row;
        }
        return out;
    }
};

// The exact line the complete check gives for candidate 45 against a register of 39 in area 101.
// The double space after the comma is part of the expected text.
const QString kK12 = QStringLiteral(
    "K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: 45,  počet v registri: 39");
// Expected as the second line of the defaults test, trailing space included.
const QString kI11 = QStringLiteral(
    "I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov a počet voličov, ktorým "
    "boli vydané obálky ");

} // namespace

class RecordCoreTest : public QObject {
    Q_OBJECT
private slots:
    void statePositionsMatchTheirNames();
    void voteFieldsMatchTheirNames();
    void completeCheckOnTheTables();
    void completeCheckNoticesTheDefaults();
    void districtFindingKeepsTheHeaderFlag();
    void checkNumbersLandInTheRecord();
    void printTablesTakeTheVotes();
    void printTableOfOtherLengthIsRefused();
    void headerStampAlone();
};

// The named positions must index fields with the same names, and the schema must have exactly
// `kFieldCount` fields, so code that indexes by position reads the field it names.
void RecordCoreTest::statePositionsMatchTheirNames() {
    using namespace store::stav;
    const auto &fields = store::schema(TableId::Stav).fields;
    QCOMPARE(int(fields.size()), kFieldCount);
    const std::pair<int, const char *> names[] = {
        {VOL_OBV, "VOL_OBV"},       {OBEC, "OBEC"},         {VOL_OKRSOK, "VOL_OKRSOK"}, {KC1, "KC1"},
        {POC_OPR_OS, "POC_OPR_OS"}, {VYD_OBAL, "VYD_OBAL"}, {ODOV_OBAL, "ODOV_OBAL"},   {PL_HL_ZAST, "PL_HL_ZAST"},
        {PL_HL_PRED, "PL_HL_PRED"}, {KC2, "KC2"},           {NAZOV_OBCE, "NAZOV_OBCE"}, {KC3A, "KC3A"},
        {KC3B, "KC3B"},             {KC3C, "KC3C"},         {KC3D, "KC3D"},             {KC3E, "KC3E"},
        {KC3F, "KC3F"},             {KC3G, "KC3G"},         {KC3H, "KC3H"},             {KC4, "KC4"}};
    for (const auto &[position, name] : names)
        QCOMPARE(fields[size_t(position)].name, QString::fromLatin1(name));
    // None of the positions listed in `kCounts` may be KC2.
    for (int p : kCounts)
        QVERIFY(fields[size_t(p)].name != u"KC2");
}

// In all six vote and print tables, the i-th vote field is `POCET_HL<i+1>` and the field just
// before it is `CISLO_K<i+1>`. For i = 0, field `kVoteFields[0]` is POCET_HL1 and the one before
// is CISLO_K1, so each vote column follows its candidate-number column.
void RecordCoreTest::voteFieldsMatchTheirNames() {
    for (TableId id : {TableId::VotesA, TableId::VotesB, TableId::VotesIV, TableId::PrintA, TableId::PrintB,
                       TableId::PrintIV}) {
        const auto &fields = store::schema(id).fields;
        for (size_t i = 0; i < store::kVoteFields.size(); ++i) {
            QCOMPARE(fields[size_t(store::kVoteFields[i])].name, QStringLiteral("POCET_HL%1").arg(i + 1));
            QCOMPARE(fields[size_t(store::kVoteFields[i] - 1)].name, QStringLiteral("CISLO_K%1").arg(i + 1));
        }
    }
}

void RecordCoreTest::completeCheckOnTheTables() {
    // Area 101 has 39 council candidates and 4 seats; candidate 45 has votes.
    Tables t;
    using namespace store::stav;
    t.state({{VOL_OBV, "101"}, {OBEC, "500"}, {VOL_OKRSOK, "3"}, {POC_OPR_OS, "100"}, {VYD_OBAL, "80"},
             {ODOV_OBAL, "80"}, {PL_HL_ZAST, "75"}, {PL_HL_PRED, "78"}});
    // In row 0, field 1 is the vote of candidate 1. Field 3 sits beside the number "41." (see the
    // print test), so row 4, field 3 is candidate 45. That is the one beyond the register's 39 and
    // the cause of K12.
    t.votes(TableId::VotesA, 0, 1, "73");
    t.votes(TableId::VotesA, 4, 3, "2");
    // 78 chairman votes, equal to PL_HL_PRED, so no chairman finding arises.
    t.votes(TableId::VotesIV, 0, 1, "78");

    QStringList notices;
    // `runCompleteCheck` reads the tables, checks them and stores the result. Notices reach the
    // callback, and none are expected for an area in the code lists.
    const record::CompleteCheck r =
        record::runCompleteCheck(t.set, [&notices](const QString &text) { notices << text; });
    QCOMPARE(r.lines, QStringList{kK12});
    QVERIFY(!r.withoutErrors);
    QCOMPARE(r.headerCorrect, std::optional<bool>(true));
    QCOMPARE(r.findings.size(), size_t(1));
    QCOMPARE(r.findings[0].code, QStringLiteral("K12"));
    QCOMPARE(r.figures.councilCandidates, QStringLiteral("39"));
    QCOMPARE(r.figures.seats, QStringLiteral("4"));
    // The council total is the sum of the typed votes, 73 + 2 = 75, which matches PL_HL_ZAST. K12
    // is therefore the only finding, and the header still counts as correct.
    QCOMPARE(r.figures.councilTotal, QStringLiteral("75"));
    QCOMPARE(r.figures.chairmanTotal, QStringLiteral("78"));
    QCOMPARE(notices, QStringList());

    // Stored: the refreshed state row and the protocol.
    const QStringList stav = t.rows(TableId::Stav).value(0);
    // The check rewrote the state row in the file, including the town name looked up from OBEC
    // 500.
    QCOMPARE(stav[KC1], QStringLiteral("604"));
    QCOMPARE(stav[NAZOV_OBCE], QStringLiteral("Testovce nad Váhom"));
    QCOMPARE(stav[KC2], QStringLiteral("413"));
    // Nine fields from KC3A, ending with KC4, which holds the chairman's 78.
    QCOMPARE(stav.mid(KC3A, 9), (QStringList{"73", "90", "0", "0", "0", "0", "0", "0", "78"}));
    // The protocol row splits the line into its code "K12:" and the text after the first five
    // characters.
    QCOMPARE(t.rows(TableId::ChybProtokol), (QList<QStringList>{{"K12:", kK12.mid(5)}}));

    // Once more with nothing to find: the no-errors line and its row only.
    t.votes(TableId::VotesA, 4, 3, "0");
    t.votes(TableId::VotesA, 0, 1, "75");
    // An empty callback is accepted when no notice is expected.
    const record::CompleteCheck clean = record::runCompleteCheck(t.set, {});
    QCOMPARE(clean.lines, QStringList{QStringLiteral("          BEZ CHÝB")});
    QVERIFY(clean.withoutErrors);
    // The table row has an empty code and the text indented by five spaces, where the returned
    // line has ten.
    QCOMPARE(t.rows(TableId::ChybProtokol), (QList<QStringList>{{"", "     BEZ CHÝB"}}));
}

void RecordCoreTest::completeCheckNoticesTheDefaults() {
    // An area in no code list: the defaults apply, each said once, and the
    // figures read by the later checks are the defaults.
    Tables t;
    using namespace store::stav;
    t.state({{VOL_OBV, "999"}, {OBEC, "500"}, {VOL_OKRSOK, "3"}, {POC_OPR_OS, "100"}, {VYD_OBAL, "100"}});
    // `loadRecord` reads the tables once. `completeCheck` then works on these values only, which
    // is why KC1 in the file stays "0".
    record::RecordValues values = record::loadRecord(t.set);
    QStringList notices;
    const record::CompleteCheck r =
        record::completeCheck(values, [&notices](const QString &text) { notices << text; });
    // Each notice is three lines joined by "\r", one notice per missing count, in this order.
    QCOMPARE(notices, (QStringList{QStringLiteral("Nenašiel sa počet kandidatov na poslavcov.\rDatabáza neobsahuje "
                                                  "údaje o volebnom obvode.\rNastaví sa 320"),
                                   QStringLiteral("Nenašiel sa počet kandidatov na predsedu.\rDatabáza neobsahuje "
                                                  "údaje o samosprávnom kraji.\rNastaví sa 32")}));
    QCOMPARE(r.figures.councilCandidates, QStringLiteral("320"));
    QCOMPARE(r.figures.chairmanCandidates, QStringLiteral("32"));
    QCOMPARE(r.figures.seats, QStringLiteral("0"));  // no default: kept
    // A bad area code makes the header incorrect and sends the focus to the area field. The first
    // line names the codes and the town.
    QCOMPARE(r.headerCorrect, std::optional<bool>(false));
    QCOMPARE(r.focus, entry::IdentificationFocus::Area);
    QCOMPARE(r.lines.value(0), QStringLiteral("Chybný kód Volebného obvodu alebo Obce (Volebný obvod = 999 ,  Obec = "
                                              "500  Testovce nad Váhom )"));
    QCOMPARE(r.lines.value(1), kI11);
    // The protocol code column holds the line's first five characters, here "Chybn".
    QCOMPARE(r.rows[0].first, QStringLiteral("Chybn"));
    // The values alone: nothing was written.
    QCOMPARE(t.rows(TableId::Stav).value(0)[KC1], QStringLiteral("0"));
}

void RecordCoreTest::districtFindingKeepsTheHeaderFlag() {
    Tables t;
    using namespace store::stav;
    // District 6 in a town with 5 districts, and a KC1 that must survive into `r.state`.
    t.state({{VOL_OBV, "101"}, {OBEC, "500"}, {VOL_OKRSOK, "6"}, {KC1, "17"}});
    const record::CompleteCheck r = record::completeCheck(record::loadRecord(t.set), {});
    // After a district finding the header flag is left unset rather than true or false, and the
    // district is to be selected.
    QVERIFY(!r.headerCorrect.has_value());
    QVERIFY(r.selectDistrict);
    QCOMPARE(r.state[KC1], QStringLiteral("17"));
    QCOMPARE(r.lines.value(0), QStringLiteral("K02 : Chybný kód Volebného okrsku, zaz.= 6   počet okrskov v obci: 5"));
    // No look-up ran in the Part I check, but the vote computations run theirs.
    QCOMPARE(r.figures.councilCandidates, QStringLiteral("39"));
    QCOMPARE(r.figures.seats, QStringLiteral("0"));
}

// What the vote computations leave in the record: each half its own four
// check numbers and total, the council total the sum of both halves (beyond
// 32 bits where the halves are large), the chairman KČ4 and his total.
void RecordCoreTest::checkNumbersLandInTheRecord() {
    using namespace store::stav;
    record::StateRow state;
    record::Figures figures;
    // The bool picks the half: false writes KC3A to KC3D and sets `councilTotal` to this half's
    // total.
    record::applyCouncilChecks({{11, 12, 13, 14}, 2'000'000'000, {}}, false, state, figures);
    QCOMPARE((QStringList{state[KC3A], state[KC3B], state[KC3C], state[KC3D]}), (QStringList{"11", "12", "13", "14"}));
    QCOMPARE(figures.councilTotal, QStringLiteral("2000000000"));
    // True writes KC3E to KC3H and keeps KC3A to KC3D. 2000000000 + 2000000000 = 4000000000, above
    // the 2147483647 that a signed 32-bit int holds.
    record::applyCouncilChecks({{21, 22, 23, 24}, 2'000'000'000, {}}, true, state, figures);
    QCOMPARE((QStringList{state[KC3E], state[KC3F], state[KC3G], state[KC3H]}), (QStringList{"21", "22", "23", "24"}));
    QCOMPARE(state[KC3A], QStringLiteral("11"));  // the other half stays
    QCOMPARE((QStringList{figures.councilTotalA, figures.councilTotalB, figures.councilTotal}),
             (QStringList{"2000000000", "2000000000", "4000000000"}));
    // The first value goes to KC4 and the second becomes the chairman total. The council total is
    // untouched.
    record::applyChairmanChecks({987654321, 42, {}}, state, figures);
    QCOMPARE(state[KC4], QStringLiteral("987654321"));
    QCOMPARE(figures.chairmanTotal, QStringLiteral("42"));
    QCOMPARE(figures.councilTotal, QStringLiteral("4000000000"));
}

void RecordCoreTest::printTablesTakeTheVotes() {
    Tables t;
    t.votes(TableId::VotesA, 0, 1, "10");
    t.votes(TableId::VotesB, 39, 7, "7");
    // A zero vote must print as "-", as must an empty vote field.
    t.votes(TableId::VotesIV, 7, 5, "0");
    // Row 3, field 3 of PrintA has no vote in VotesA, so the refresh must replace "stale" with
    // "-".
    t.votes(TableId::PrintA, 3, 3, "stale");
    record::refreshPrintTables(t.set);
    const auto a = t.rows(TableId::PrintA);
    // Each print table has 40 rows.
    QCOMPARE(a.size(), 40);
    QCOMPARE(a[0].mid(0, 4), (QStringList{"1.", "10", "41.", "-"}));
    QCOMPARE(a[3][3], QStringLiteral("-"));
    QCOMPARE(t.rows(TableId::PrintB)[39][7], QStringLiteral("7"));
    // Only vote fields are copied. The candidate number of row 39, field 6 in PrintB stays "320.".
    QCOMPARE(t.rows(TableId::PrintB)[39][6], QStringLiteral("320."));  // candidate numbers untouched
    QCOMPARE(t.rows(TableId::PrintIV)[7][5], QStringLiteral("-"));
    // The test pins where the refresh leaves the vote tables standing: VotesA at its last row, 39,
    // and VotesIV at row 7, where `votes` put it.
    QCOMPARE(t.set[TableId::VotesA].currentRow(), 39);
    QCOMPARE(t.set[TableId::VotesIV].currentRow(), 7);
}

void RecordCoreTest::printTableOfOtherLengthIsRefused() {
    // Changed on disk while the program runs: the record would print
    // without the missing candidates.
    for (int rows : {39, 41}) {
        Tables t;
        t.votes(TableId::VotesA, 0, 1, "10");
        t.votes(TableId::PrintA, 3, 3, "stale");
        std::vector<QStringList> print;
        for (int r = 0; r < rows; ++r)
            print.push_back(t.rows(TableId::PrintB).value(std::min(r, 39)));
        t.set[TableId::PrintB].replaceRows(print);
        const QList<QStringList> before = t.rows(TableId::PrintA);
        try {
            record::refreshPrintTables(t.set);
            QFAIL("a print table of another length was taken");
        } catch (const StoreError &e) {
            // The message names the file with native separators, the row count found and the 40
            // required.
            QCOMPARE(e.message(), QStringLiteral("Súbor %1 nemá tvar, aký program očakáva: počet riadkov je %2, má byť 40.")
                                      .arg(QDir::toNativeSeparators(t.set[TableId::PrintB].filePath()))
                                      .arg(rows));
        }
        // PrintA is unchanged, so the lengths are checked before any table is copied.
        QCOMPARE(t.rows(TableId::PrintA), before);  // nothing copied
        QCOMPARE(t.rows(TableId::PrintA)[3][3], QStringLiteral("stale"));
    }
}

void RecordCoreTest::headerStampAlone() {
    Tables t;
    // A date of the election is set first so the test can show that stamping leaves it alone.
    store::updateRow(t.set[TableId::Zapisnica], {{record::zapisnica::DAT_KON, "19.11.2005"}});
    record::stampHeader(t.set[TableId::Zapisnica], QDateTime(QDate(2005, 11, 19), QTime(22, 5, 7)));
    const QStringList row = t.rows(TableId::Zapisnica).value(0);
    // The stamp is day.month.year, a comma and two spaces, then hours:minutes.seconds, each
    // zero-padded.
    QCOMPARE(row[record::zapisnica::DAT_HOD_PO], QStringLiteral("19.11.2005,  22:05.07"));
    QCOMPARE(row[record::zapisnica::DAT_KON], QStringLiteral("19.11.2005"));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(RecordCoreTest)
#include "test_record_core.moc"
