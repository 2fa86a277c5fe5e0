// A whole record typed into the real program under a private X server: the
// identification and the ballot counts, the votes of council and chairman
// candidates, and the complete check on the protocol page. The program is
// killed without an orderly end each time, and its tables are read back by
// a dBase reader that is not ours.

#include "store/schema.h"
#include "support/independent_reader.h"
#include "support/store_probe.h"
#include "support/wait.h"
#include "support/xvfb_session.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using zenta::store::TableId;
using namespace zenta::test;
namespace stav = zenta::store::stav;

namespace {

const QString kBusyWindow = QStringLiteral("^Pracujem$");
constexpr int kStoreTimeoutMs = 15000;

// A count typed into a field and confirmed with Enter; `warns` when the
// program answers it with a message box.
struct Typed {
    QString text;
    bool warns = false;
};

// One entry through the quick-entry box "Vstup údajov".
struct QuickEntry {
    int candidate = 0;
    Typed votes;
};

// A row of the error protocol as read back: code and text, trailing blanks
// gone.
struct ProtocolRow {
    QString code;
    QString text;
};

#define STEP(expr)                                                                                           \
    do {                                                                                                     \
        const QString stepError = (expr);                                                                    \
        QVERIFY2(stepError.isEmpty(), qPrintable(stepError));                                                \
    } while (false)

} // namespace

Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(QuickEntry)
Q_DECLARE_METATYPE(ProtocolRow)

class TestE2eRecord : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void countsSurviveKill_data();
    void countsSurviveKill();
    void completeCheckWritesProtocol_data();
    void completeCheckWritesProtocol();
    void paperFormTypedStraight();

  private:
    QString start(const QTemporaryDir &dir, ProgramGuard &program);
    QString press(const QStringList &keys);
    QString typeField(const QString &text, const QString &next);
    QString typeCounts(const QStringList &identification, const QStringList &counts, const QString &next);
    QString typeEntry(const Typed &entry, const QString &next);
    QString confirmMessage(const QString &what);
    QString waitForComputation(const QString &what);

    std::unique_ptr<XvfbSession> m_x;
    QString m_window;
    QString m_skip;
};

void TestE2eRecord::initTestCase() {
    m_x = XvfbSession::startForTest(&m_skip, pythonDbfMissing);
}

void TestE2eRecord::cleanupTestCase() {
    m_x.reset();
}

QString TestE2eRecord::start(const QTemporaryDir &dir, ProgramGuard &program) {
    if (!dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString laidOut = XvfbSession::layOutWorkdir(dir.path());
    if (!laidOut.isEmpty())
        return laidOut;
    program.process = m_x->startProgram(dir.path());
    if (!program.process)
        return QStringLiteral("the program did not start");
    m_window = m_x->waitForWindow(kMainWindow, kWindowTimeoutMs);
    if (m_window.isEmpty())
        return QStringLiteral("no visible main window");
    return {};
}

QString TestE2eRecord::press(const QStringList &keys) {
    if (!m_x->key(m_window, keys))
        return QStringLiteral("xdotool could not send %1").arg(keys.join(u' '));
    return {};
}

// Straight into the field that has the focus, as from the paper form: what
// is typed replaces the field's text.
QString TestE2eRecord::typeField(const QString &text, const QString &next) {
    if (!m_x->type(m_window, text) || !m_x->key(m_window, {next}))
        return QStringLiteral("xdotool failed typing %1").arg(text);
    return {};
}

QString TestE2eRecord::typeCounts(const QStringList &identification, const QStringList &counts,
                                  const QString &next) {
    // The area field has the focus at start; the district field moves on
    // to the first count on page "Časť II.", the last count to the button
    // "Časť III.A >>".
    for (const QString &text : identification + counts) {
        if (QString e = typeField(text, next); !e.isEmpty())
            return e;
    }
    return {};
}

QString TestE2eRecord::typeEntry(const Typed &entry, const QString &next) {
    if (!m_x->type(m_window, entry.text) || !m_x->key(m_window, {next}))
        return QStringLiteral("xdotool failed typing %1").arg(entry.text);
    return entry.warns ? confirmMessage(QStringLiteral("the warning on %1").arg(entry.text)) : QString();
}

QString TestE2eRecord::confirmMessage(const QString &what) {
    const QString box = m_x->waitForWindow(kMessageBox, kWindowTimeoutMs);
    if (box.isEmpty())
        return QStringLiteral("no message box for %1").arg(what);
    if (!m_x->key(box, {QStringLiteral("Return")}) || !m_x->waitForWindowGone(box, 10000))
        return QStringLiteral("the message box for %1 stayed after Return").arg(what);
    return {};
}

// The busy window shows for half a second at least while a computation
// runs, and the main window takes no keys until it is gone again.
QString TestE2eRecord::waitForComputation(const QString &what) {
    if (!waitUntil([this] { return !m_x->visibleWindows(kBusyWindow).isEmpty(); }, kWindowTimeoutMs))
        return QStringLiteral("%1 did not run: no busy window").arg(what);
    if (!waitUntil([this] { return m_x->visibleWindows(kBusyWindow).isEmpty(); }, kWindowTimeoutMs))
        return QStringLiteral("the busy window of %1 stayed").arg(what);
    return {};
}

void TestE2eRecord::countsSurviveKill_data() {
    QTest::addColumn<QString>("next");       // key from one field to the next
    QTest::addColumn<QStringList>("counts"); // typed into MaskEdit4 to MaskEdit8
    QTest::addColumn<QStringList>("stored"); // as they reach the state table
    QTest::addColumn<QString>("kc2");
    QTest::addColumn<bool>("informs"); // the check shows I11

    // clang-format off
    QTest::newRow("Enter, counts that agree")
        << "Return" << QStringList{"100", "80", "80", "75", "78"}
        << QStringList{"100", "80", "80", "75", "78"} << "413" << false;
    // Leading zeros go when a count is left, before the check stores it.
    QTest::newRow("Down, counts with leading zeros")
        << "Down" << QStringList{"0100", "080", "00080", "075", "000078"}
        << QStringList{"100", "80", "80", "75", "78"} << "413" << false;
    // Every entitled person received an envelope: the check informs, and
    // stores the counts once the box is confirmed.
    QTest::newRow("Enter, every entitled person voted")
        << "Return" << QStringList{"100", "100", "90", "90", "85"}
        << QStringList{"100", "100", "90", "90", "85"} << "465" << true;
    // clang-format on
}

void TestE2eRecord::countsSurviveKill() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, next);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, stored);
    QFETCH(QString, kc2);
    QFETCH(bool, informs);

    QTemporaryDir dir;
    ProgramGuard program;
    STEP(start(dir, program));
    STEP(typeCounts({"101", "500", "3"}, counts, next));
    if (informs)
        STEP(confirmMessage(QStringLiteral("the ballot counts")));

    // Leaving the last count runs the check, which stores the identification
    // and the counts in one row. Kill the program as soon as it is there.
    const QString root = dir.path();
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::Stav, 0, stav::KC2) == kc2; }, kStoreTimeoutMs),
             "the check did not store KČ2");
    QVERIFY2(m_x->visibleWindows(kMessageBox).isEmpty(), "a check showed a message");
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QString error;
    const QJsonArray rows = readRows(dir.filePath(QStringLiteral("data/sumtab00.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    const auto field = [&row](const char *name) { return row.value(QLatin1String(name)).toString(); };
    QCOMPARE(field("VOL_OBV"), QStringLiteral("101"));
    QCOMPARE(field("OBEC"), QStringLiteral("500"));
    QCOMPARE(field("VOL_OKRSOK"), QStringLiteral("3"));
    QCOMPARE(field("KC1"), QStringLiteral("604"));
    QCOMPARE(field("NAZOV_OBCE"), QStringLiteral("Skúšobná Ves"));
    const char *countFields[] = {"POC_OPR_OS", "VYD_OBAL", "ODOV_OBAL", "PL_HL_ZAST", "PL_HL_PRED"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(field(countFields[i]), stored[i]);
    QCOMPARE(field("KC2"), kc2);
    // No vote was typed and nothing computed them.
    QCOMPARE(field("KC3A"), QStringLiteral("0"));
    QCOMPARE(field("KC4"), QStringLiteral("0"));
}

void TestE2eRecord::completeCheckWritesProtocol_data() {
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<bool>("informs");              // the counts give I11
    QTest::addColumn<QList<Typed>>("councilVotes"); // column 1 of III.A, from row 1
    QTest::addColumn<QuickEntry>("quickEntry");
    QTest::addColumn<QList<Typed>>("chairmanVotes"); // column 1 of IV, from row 1
    QTest::addColumn<QList<ProtocolRow>>("protocol");
    QTest::addColumn<QStringList>("checkNumbers"); // KČ2, KČ3A-KČ3H, KČ4

    // Area 101 of the sample code lists: 44 council candidates, 5 seats;
    // its region has 9 chairman candidates.
    //
    // 75 valid council ballots, 80 council votes (between the ballots and
    // five times them); 78 chairman votes for 78 valid chairman ballots.
    // KČ3A = 1·40 + 2·25 + 3·10, KČ3B = 41·5, KČ4 = 1·50 + 2·28.
    // clang-format off
    QTest::newRow("without errors")
        << QStringList{"100", "80", "80", "75", "78"} << false
        << QList<Typed>{{"40"}, {"25"}, {"10"}} << QuickEntry{41, {"5"}}
        << QList<Typed>{{"50"}, {"28"}}
        << QList<ProtocolRow>{{"", "     BEZ CHÝB"}}
        << QStringList{"413", "120", "205", "0", "0", "0", "0", "0", "0", "106"};
    // I11 from the counts; 95 votes for candidate 1 against 90 ballots (a
    // warning at once, K08 in the protocol); candidate 45 beyond the 44
    // registered (a warning at once, K12); 80 chairman votes for 85
    // chairman ballots (K09). I11 among errors: no verdict line.
    QTest::newRow("information and errors")
        << QStringList{"100", "100", "90", "90", "85"} << true
        << QList<Typed>{{"95", true}} << QuickEntry{45, {"3", true}}
        << QList<Typed>{{"80"}}
        << QList<ProtocolRow>{
               {"I11 :", QStringLiteral(" Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu "
                                        "voličov a počet voličov, ktorým boli vydané obálky")},
               {"K08 :", QStringLiteral(" Príliš vysoký počet hlasov pre kandidáta na poslanca č. 1.     "
                                        "pl. hlasy = 95     pl. hl. lístky = 90")},
               {"K12:", QStringLiteral("Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na "
                                       "zápisnici: 45,  počet v registri: 44")},
               {"K09 :", QStringLiteral(" Počet hlasov na predsedu nesúhlasí s počtom platných hlasovacích lístkov "
                                        "odovzdaných pre voľby predsedu. Počet hlasov na predsedu : 80,počet "
                                        "platných hl. lístkov odovzdaných pre voľbu predsedu: 85")}}
        << QStringList{"465", "95", "135", "0", "0", "0", "0", "0", "0", "80"};
    // clang-format on
}

void TestE2eRecord::completeCheckWritesProtocol() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QStringList, counts);
    QFETCH(bool, informs);
    QFETCH(QList<Typed>, councilVotes);
    QFETCH(QuickEntry, quickEntry);
    QFETCH(QList<Typed>, chairmanVotes);
    QFETCH(QList<ProtocolRow>, protocol);
    QFETCH(QStringList, checkNumbers);

    QTemporaryDir dir;
    ProgramGuard program;
    STEP(start(dir, program));
    const QString root = dir.path();
    const QString ret = QStringLiteral("Return");

    // The identification and the counts; the focus ends on "Časť III.A >>".
    STEP(typeCounts({"101", "500", "3"}, counts, ret));
    if (informs)
        STEP(confirmMessage(QStringLiteral("the ballot counts")));
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::Stav, 0, stav::KC2) == checkNumbers[0]; },
                       kStoreTimeoutMs),
             "the counts were not stored");

    // Grid III.A: the button opens it with the cell editor on row 1 of the
    // first vote column; Enter writes each count and walks down.
    STEP(press({QStringLiteral("space")}));
    for (const Typed &votes : councilVotes)
        STEP(typeEntry(votes, ret));
    // End goes to the last cell; Enter there computes the page ("Vypočítať")
    // and leaves the focus on "Časť III.B >>".
    STEP(press({QStringLiteral("End"), ret}));
    STEP(waitForComputation(QStringLiteral("the computation of III.A")));

    // The quick-entry box follows the page in the tab order. After the
    // entry the focus is back in its candidate-number field.
    STEP(press({QStringLiteral("Tab")}));
    STEP(typeEntry({QString::number(quickEntry.candidate)}, ret));
    STEP(typeEntry(quickEntry.votes, ret));
    const auto cell = zenta::store::councilCell(quickEntry.candidate);
    QVERIFY(cell && cell->table == TableId::VotesA);
    QVERIFY2(waitUntil(
                 [&] {
                     return storedText(root, TableId::VotesA, cell->row, cell->field) ==
                            quickEntry.votes.text;
                 },
                 kStoreTimeoutMs),
             "the quick entry wrote nothing");

    // Back to "Časť III.B >>", through III.B and its computation, whose
    // focus lands on "Časť IV. >>", into the chairman's grid.
    STEP(press({QStringLiteral("shift+Tab"), QStringLiteral("space")}));
    STEP(press({QStringLiteral("End"), ret}));
    STEP(waitForComputation(QStringLiteral("the computation of III.B")));
    STEP(press({QStringLiteral("space")}));
    for (const Typed &votes : chairmanVotes)
        STEP(typeEntry(votes, ret));
    QVERIFY2(waitUntil(
                 [&] {
                     return storedText(root, TableId::VotesIV, int(chairmanVotes.size()) - 1, 1) ==
                            chairmanVotes.last().text;
                 },
                 kStoreTimeoutMs),
             "the chairman's votes were not written");

    // Ctrl+PgDown selects the next page, the protocol, from inside the grid.
    STEP(press({QStringLiteral("ctrl+Next")}));
    STEP(waitForComputation(QStringLiteral("the complete check")));
    QVERIFY2(waitUntil([&] { return storedRowCount(root, TableId::ChybProtokol) == protocol.size(); },
                       kStoreTimeoutMs),
             qPrintable(QStringLiteral("the error protocol has %1 rows, not %2")
                            .arg(storedRowCount(root, TableId::ChybProtokol))
                            .arg(protocol.size())));
    QVERIFY2(m_x->visibleWindows(kMessageBox).isEmpty(), "the complete check showed a message");
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QString error;
    const QJsonArray rows = readRows(dir.filePath(QStringLiteral("data/chybovy_protokol.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), protocol.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        QCOMPARE(row.value(QStringLiteral("CIS_CHYBY")).toString(), protocol[i].code);
        QCOMPARE(row.value(QStringLiteral("CHYB_OZNAM")).toString(), protocol[i].text);
    }

    const QJsonArray state = readRows(dir.filePath(QStringLiteral("data/sumtab00.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(state.size(), 1);
    const QJsonObject row = state.first().toObject();
    const QStringList names{"KC2", "KC3A", "KC3B", "KC3C", "KC3D", "KC3E", "KC3F", "KC3G", "KC3H", "KC4"};
    for (qsizetype i = 0; i < names.size(); ++i)
        QCOMPARE(row.value(names[i]).toString(), checkNumbers[i]);

    // The count typed through the quick entry, read by the independent reader.
    const QJsonArray votes = readRows(dir.filePath(QStringLiteral("data/sumtab01.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(votes.size(), 40);
    QCOMPARE(votes.at(cell->row).toObject().value(QStringLiteral("POCET_HL%1").arg((cell->field + 1) / 2)).toString(),
             quickEntry.votes.text);
}

// A whole record copied from the paper form on a fresh start, as a
// commission member types it: nothing is ever selected or cleared, Enter
// walks on and presses the buttons, one count is corrected by going back to
// it, and a page is changed by Ctrl+PgDown from the quick entry. Every figure
// must reach its table as typed.
void TestE2eRecord::paperFormTypedStraight() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QTemporaryDir dir;
    ProgramGuard program;
    STEP(start(dir, program));
    const QString root = dir.path();
    const QString ret = QStringLiteral("Return");

    // Part I from the first focus, then the counts; the third count is
    // mistyped and corrected with Up before the fourth.
    STEP(typeCounts({"101", "500", "3"}, {"1000", "800", "800"}, ret));
    STEP(press({QStringLiteral("Up")}));
    STEP(typeCounts({}, {"790", "750", "780"}, ret));
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::Stav, 0, stav::KC2) == u"4120"; }, kStoreTimeoutMs),
             qPrintable(QStringLiteral("KČ2 stored as %1").arg(storedText(root, TableId::Stav, 0, stav::KC2))));

    // Enter on "Časť III.A >>": the votes of candidates 1-3 down the first
    // column, then End and Enter compute the page.
    STEP(press({ret}));
    for (const char *votes : {"400", "250", "150"})
        STEP(typeEntry({QString::fromLatin1(votes)}, ret));
    STEP(press({QStringLiteral("End"), ret}));
    STEP(waitForComputation(QStringLiteral("the computation of III.A")));

    // Candidate 41 through the quick entry, which follows "Časť III.B >>".
    STEP(press({QStringLiteral("Tab")}));
    STEP(typeEntry({QStringLiteral("41")}, ret));
    STEP(typeEntry({QStringLiteral("120")}, ret));
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::VotesA, 0, 3) == u"120"; }, kStoreTimeoutMs),
             "the quick entry wrote nothing");

    // Enter on "Časť III.B >>", its computation, then from the quick entry
    // of page III.B Ctrl+PgDown straight into the chairman's grid.
    STEP(press({QStringLiteral("shift+Tab"), ret}));
    STEP(press({QStringLiteral("End"), ret}));
    STEP(waitForComputation(QStringLiteral("the computation of III.B")));
    STEP(press({QStringLiteral("Tab"), QStringLiteral("ctrl+Next")}));
    for (const char *votes : {"500", "280"})
        STEP(typeEntry({QString::fromLatin1(votes)}, ret));
    STEP(press({QStringLiteral("End"), ret}));
    STEP(waitForComputation(QStringLiteral("the computation of IV")));
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::Stav, 0, stav::KC4) == u"1060"; }, kStoreTimeoutMs),
             "KČ4 was not stored");
    QVERIFY2(m_x->visibleWindows(kMessageBox).isEmpty(), "a check showed a message");
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QString error;
    const QJsonArray state = readRows(dir.filePath(QStringLiteral("data/sumtab00.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(state.size(), 1);
    const QJsonObject row = state.first().toObject();
    // KČ3A = 1·400 + 2·250 + 3·150, KČ3B = 41·120, KČ4 = 1·500 + 2·280.
    const QList<std::pair<const char *, const char *>> expected = {
        {"VOL_OBV", "101"},     {"OBEC", "500"},      {"VOL_OKRSOK", "3"}, {"KC1", "604"},
        {"POC_OPR_OS", "1000"}, {"VYD_OBAL", "800"},  {"ODOV_OBAL", "790"}, {"PL_HL_ZAST", "750"},
        {"PL_HL_PRED", "780"},  {"KC2", "4120"},      {"KC3A", "1350"},    {"KC3B", "4920"},
        {"KC4", "1060"}};
    for (const auto &[name, value] : expected)
        QCOMPARE(row.value(QLatin1String(name)).toString(), QLatin1String(value));

    const QJsonArray council = readRows(dir.filePath(QStringLiteral("data/sumtab01.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(council.size(), 40);
    const auto vote = [](const QJsonArray &rows, int r, int pair) {
        return rows.at(r).toObject().value(QStringLiteral("POCET_HL%1").arg(pair)).toString();
    };
    QCOMPARE(vote(council, 0, 1), QStringLiteral("400"));
    QCOMPARE(vote(council, 1, 1), QStringLiteral("250"));
    QCOMPARE(vote(council, 2, 1), QStringLiteral("150"));
    QCOMPARE(vote(council, 3, 1), QStringLiteral("0"));
    QCOMPARE(vote(council, 0, 2), QStringLiteral("120"));
    const QJsonArray chairman = readRows(dir.filePath(QStringLiteral("data/sumtab03.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(chairman.size(), 8);
    QCOMPARE(vote(chairman, 0, 1), QStringLiteral("500"));
    QCOMPARE(vote(chairman, 1, 1), QStringLiteral("280"));
    QCOMPARE(vote(chairman, 2, 1), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestE2eRecord)
#include "test_e2e_record.moc"
