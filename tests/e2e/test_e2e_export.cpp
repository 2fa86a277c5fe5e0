// The export in the real program under a private X server: a record typed by
// keyboard, EXPORT pressed, a folder typed into the save dialog, and the
// archive unpacked by Info-ZIP unzip and compared with the line built here
// from the tables as a dBase reader that is not ours reads them.

#include "support/independent_reader.h"
#include "support/store_probe.h"
#include "support/wait.h"
#include "support/xvfb_session.h"

#include "store/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


using zenta::store::TableId;
using namespace zenta::test;
namespace stav = zenta::store::stav;

namespace {

// Anchored title of the busy window; waitForComputation waits for it to appear and then to vanish.
const QString kBusyWindow = QStringLiteral("^Pracujem$");
const QString kSaveDialog = QStringLiteral("^EXPORT do súboru$");

// Wraps a helper that returns an error text: an empty text passes, and any other text fails the
// test with that text as its message, so each step reports why it stopped.
#define STEP(expr)                                                                                           \
    do {                                                                                                     \
        const QString stepError = (expr);                                                                    \
        QVERIFY2(stepError.isEmpty(), qPrintable(stepError));                                                \
    } while (false)

// Names the first required tool that is absent, or returns empty when both are there; initTestCase
// passes it to startForTest along with m_skip, which decides whether the test skips.
QString missingTools() {
    if (const QString python = pythonDbfMissing(); !python.isEmpty())
        return python;
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        return QStringLiteral("Info-ZIP unzip is not installed");
    return {};
}

// The results line from the tables: Part I and II and the check numbers as
// the state table holds them, then the vote columns run by run.
QString independentLine(const QString &root, QByteArray &line) {
    QString error;
    const QJsonArray state = readRows(root + "/data/sumtab00.dbf", &error);
    // Exactly one state row is expected; an empty table or a second row also returns an error,
    // even when readRows reported none.
    if (!error.isEmpty() || state.size() != 1)
        return "state table: " + error;
    const QJsonObject s = state.first().toObject();
    // Reads a state field as trimmed Latin-1 bytes, the form the fields take in the archived line.
    const auto st = [&s](const char *name) {
        return s.value(QLatin1String(name)).toString().trimmed().toLatin1();
    };
    QList<QByteArray> fields;
    for (const char *name : {"VOL_OBV", "OBEC", "VOL_OKRSOK", "KC1", "POC_OPR_OS", "VYD_OBAL", "ODOV_OBAL",
                             "PL_HL_ZAST", "PL_HL_PRED"})
        fields << st(name);
    // The line carries a fixed 0 between the five counts and KČ2.
    fields << "0" << st("KC2");
    QJsonArray tables[3];
    const char *files[3] = {"sumtab01.dbf", "sumtab02.dbf", "sumtab03.dbf"};
    for (int t = 0; t < 3; ++t) {
        tables[t] = readRows(root + "/data/" + files[t], &error);
        if (!error.isEmpty())
            return QString::fromLatin1(files[t]) + ": " + error;
    }
    // Appends the votes column by column: rows 0 to count-1 of POCET_HL1, then of POCET_HL2, up to
    // POCET_HL4. With count 40 that is 160 fields, and rows past count are never read.
    const auto runs = [&fields](const QJsonArray &rows, int count) {
        for (int k = 1; k <= 4; ++k)
            for (int r = 0; r < count; ++r)
                fields << rows.at(r)
                              .toObject()
                              .value(QStringLiteral("POCET_HL%1").arg(k))
                              .toString()
                              .trimmed()
                              .toLatin1();
    };
    runs(tables[0], 40);
    runs(tables[1], 40);
    // The eight KČ3 check numbers sit between the two council tables' votes and the chairman
    // table's votes.
    for (const char *name : {"KC3A", "KC3B", "KC3C", "KC3D", "KC3E", "KC3F", "KC3G", "KC3H"})
        fields << st(name);
    // The chairman table is read for 8 rows, giving 32 fields.
    runs(tables[2], 8);
    fields << st("KC4");
    // Checksum over field bytes only: each byte is multiplied by its 1-based position across the
    // whole line, with separators neither counted nor weighted. For example, fields "10" and "2"
    // give 1·49 + 2·48 + 3·50 = 295. The sum wraps at 32 bits.
    quint32 sum = 0, position = 0;
    line.clear();
    for (const QByteArray &f : fields) {
        for (const char c : f)
            sum += ++position * quint8(c);
        line += f + '|';
    }
    // The sum is written as signed 32-bit, so a total above 2^31 shows as negative; a separator
    // also follows it.
    line += QByteArray::number(qint32(sum)) + '|';
    return {};
}

} // namespace

class TestE2eExport : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { m_x = XvfbSession::startForTest(&m_skip, missingTools); }
    void cleanupTestCase() { m_x.reset(); }
    void typedRecordIsExported();

  private:
    // Sends key names to the main window; returns empty on success, else the text STEP reports.
    QString press(const QStringList &keys) {
        return m_x->key(m_window, keys) ? QString() : "xdotool could not send " + keys.join(u' ');
    }
    // Types the text, then presses next (for example Return) to confirm it and move on.
    QString type(const QString &text, const QString &next) {
        return m_x->type(m_window, text) && m_x->key(m_window, {next}) ? QString()
                                                                       : "xdotool failed typing " + text;
    }
    // Straight into the field with the focus, as from the paper form.
    QString typeField(const QString &text, const QString &next) { return type(text, next); }
    // The computation must first show the busy window and then close it; a window that never
    // appears counts as the computation not running.
    QString waitForComputation(const QString &what) {
        if (!waitUntil([this] { return !m_x->visibleWindows(kBusyWindow).isEmpty(); }, kWindowTimeoutMs))
            return what + " did not run: no busy window";
        if (!waitUntil([this] { return m_x->visibleWindows(kBusyWindow).isEmpty(); }, kWindowTimeoutMs))
            return "the busy window of " + what + " stayed";
        return {};
    }

    std::unique_ptr<XvfbSession> m_x;
    QString m_window;
    QString m_skip;
};

void TestE2eExport::typedRecordIsExported() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QTemporaryDir dir;
    // A separate folder stands for the export medium, apart from the work folder.
    QTemporaryDir medium;
    const QString root = dir.path();
    const QString laidOut = XvfbSession::layOutWorkdir(root);
    QVERIFY2(laidOut.isEmpty(), qPrintable(laidOut));
    QVERIFY(QFileInfo(root + "/pkzip.exe").isExecutable());
    QVERIFY(QFileInfo(root + "/pkunzip.exe").isExecutable());
    ProgramGuard program;
    program.process = m_x->startProgram(root);
    QVERIFY(program.process);
    m_window = m_x->waitForWindow(kMainWindow, kWindowTimeoutMs);
    QVERIFY(!m_window.isEmpty());
    const QString ret = QStringLiteral("Return");

    // Area 101 of the sample code lists: 44 council candidates, 5 seats.
    for (const QString text : {"101", "500", "3", "100", "80", "80", "75", "78"})
        STEP(typeField(text, ret));
    // Waits until the check has stored KČ2, so the counts are in the table before the grids are
    // opened.
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::Stav, 0, stav::KC2) == "413"; }, 15000),
             "the counts were not stored");
    // III.A: three votes, the page computed; III.B computed; IV: two votes.
    STEP(press({"space"}));
    for (const QString votes : {"40", "25", "10"})
        STEP(type(votes, ret));
    STEP(press({"End", ret}));
    STEP(waitForComputation("the computation of III.A"));
    STEP(press({"space"}));
    STEP(press({"End", ret}));
    STEP(waitForComputation("the computation of III.B"));
    STEP(press({"space"}));
    for (const QString votes : {"50", "28"})
        STEP(type(votes, ret));
    QVERIFY2(waitUntil([&] { return storedText(root, TableId::VotesIV, 1, 1) == "28"; }, 15000),
             "the chairman's votes were not written");

    // The protocol page (the complete check), then the output page; its
    // first control is "Zápisnica", EXPORT follows the protocol button.
    STEP(press({"ctrl+Next"}));
    STEP(waitForComputation("the complete check"));
    STEP(press({"ctrl+Next"}));
    STEP(press({"Tab", "Tab", "Tab", "space"}));
    const QString dialog = m_x->waitForWindow(kSaveDialog, kWindowTimeoutMs);
    QVERIFY2(!dialog.isEmpty(), "no save dialog");
    // The file name field has the focus, with the offered name selected.
    QVERIFY(m_x->type(dialog, medium.path() + "/O500.3"));
    QVERIFY(m_x->key(dialog, {ret}));
    const QString box = m_x->waitForWindow(kMessageBox, 30000);
    QVERIFY2(!box.isEmpty(), "no message after the export");
    QVERIFY(QFileInfo::exists(medium.filePath("S500.3")));
    QVERIFY(m_x->key(box, {ret}));
    QVERIFY(m_x->waitForWindowGone(box, 10000));
    // Neither file may be left in the work folder after the export.
    QVERIFY(!QFileInfo::exists(root + "/O500.3"));
    QVERIFY(!QFileInfo::exists(root + "/S500.3"));
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QProcess unzip;
    // -p writes the unpacked contents to standard output, so archived holds the file's bytes; -P
    // supplies the archive's password.
    unzip.start("unzip", {"-P", "kvopt", "-p", medium.filePath("S500.3")});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
    const QByteArray archived = unzip.readAllStandardOutput();
    QByteArray expected;
    const QString error = independentLine(root, expected);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The archived line must match, byte for byte, the line built from the tables by the reader
    // that is not ours.
    QCOMPARE(archived, expected);
    // Direct checks of the identification at the start and the three III.A votes, in case both
    // sides are wrong in the same way.
    QVERIFY(archived.startsWith("101|500|3|"));
    QVERIFY(archived.contains("|40|25|10|"));
}

// No GUI in this process: the program under test runs in its own X session.
QTEST_GUILESS_MAIN(TestE2eExport)
#include "test_e2e_export.moc"
