// The real program under a private X server, driven by the keyboard only,
// with the tables read back by a dBase reader that is not ours.

#include "support/xvfb_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using zenta::test::XvfbSession;

namespace {

const QString kMainWindow = QStringLiteral("^ZENTA 2005 ZIVAZE$");
const QString kMessageBox = QStringLiteral("^ZENTA 2005$");
constexpr int kWindowTimeoutMs = 20000;

// Reads every row of a table with python3-dbf: a list of objects keyed by
// upper-case field name, texts without trailing blanks.
const char *const kDbfReader = R"(
import json, sys
import dbf
table = dbf.Table(sys.argv[1])
table.open(dbf.READ_ONLY)
rows = []
for record in table:
    row = {}
    for name in table.field_names:
        value = record[name]
        row[name.upper()] = value.rstrip() if isinstance(value, str) else value
    rows.append(row)
table.close()
print(json.dumps(rows))
)";

QString pythonDbfMissing() {
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbf")});
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral(
            "/usr/bin/python3 with the dbf module is missing (./test installs python3-dbf)");
    return {};
}

// Rows of a table as the independent reader sees them; empty with `error`
// set when it cannot read the file.
QJsonArray readRows(const QString &path, QString *error) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(kDbfReader), path});
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        *error = QStringLiteral("python3-dbf could not read %1: %2")
                     .arg(path, QString::fromUtf8(python.readAllStandardError()));
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(python.readAllStandardOutput());
    if (!doc.isArray()) {
        *error = QStringLiteral("python3-dbf printed no rows for %1").arg(path);
        return {};
    }
    return doc.array();
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Ends a program still running when a check fails half-way.
struct ProgramGuard {
    std::unique_ptr<QProcess> process;
    ~ProgramGuard() {
        if (process && process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
};

} // namespace

class TestE2eStartup : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void identificationSurvivesKill_data();
    void identificationSurvivesKill();
    void missingTableEndsProgram();

  private:
    std::unique_ptr<XvfbSession> m_x;
    QString m_skip;
};

void TestE2eStartup::initTestCase() {
    if (XvfbSession::programPath().isEmpty() || XvfbSession::workdirToolPath().isEmpty()) {
        m_skip = QStringLiteral("ZENTA_BIN and ZENTA_WORKDIR_BIN are not set (run through ctest)");
        return;
    }
    m_skip = pythonDbfMissing();
    if (!m_skip.isEmpty())
        return;
    m_x = std::make_unique<XvfbSession>();
    m_skip = m_x->unavailable();
}

void TestE2eStartup::cleanupTestCase() {
    m_x.reset();
}

void TestE2eStartup::identificationSurvivesKill_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("municipality");
    QTest::addColumn<QString>("district");
    QTest::addColumn<QString>("storedDistrict");
    QTest::addColumn<QString>("kc1");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nextField");    // key from one field to the next
    QTest::addColumn<QStringList>("leaveBox"); // keys that leave the box after the district

    // Tab goes through the KČ1 field, the last stop of the box, before it
    // leaves; Enter in the district field moves straight on to the counts.
    // Leading zeros of the district go when its field is left, before the
    // check stores it. The names carry letters outside ASCII.
    // clang-format off
    QTest::newRow("Tab, district within the municipality")
        << "101" << "500" << "3" << "3" << "604" << QStringLiteral("Skúšobná Ves")
        << "Tab" << QStringList{"Tab", "Tab"};
    QTest::newRow("Enter, district with leading zeros")
        << "102" << "900101" << "004" << "4" << "900207" << QStringLiteral("Vŕbové Pole")
        << "Return" << QStringList{"Return"};
    // clang-format on
}

void TestE2eStartup::identificationSurvivesKill() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, area);
    QFETCH(QString, municipality);
    QFETCH(QString, district);
    QFETCH(QString, storedDistrict);
    QFETCH(QString, kc1);
    QFETCH(QString, name);
    QFETCH(QString, nextField);
    QFETCH(QStringList, leaveBox);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString laidOut = XvfbSession::layOutWorkdir(dir.path());
    QVERIFY2(laidOut.isEmpty(), qPrintable(laidOut));
    const QString stateFile = dir.filePath(QStringLiteral("data/sumtab00.dbf"));
    const QByteArray delivered = fileBytes(stateFile);
    QVERIFY(!delivered.isEmpty());

    ProgramGuard program{m_x->startProgram(dir.path())};
    QVERIFY2(program.process, "the program did not start");
    const QString window = m_x->waitForWindow(kMainWindow, kWindowTimeoutMs);
    QVERIFY2(!window.isEmpty(), "no visible main window");
    QCOMPARE(m_x->windowName(window), QStringLiteral("ZENTA 2005 ZIVAZE"));

    // The area field has the focus at start. The fields start with "0":
    // select their text and type over it, then move on to the next field.
    const QStringList selectAll{QStringLiteral("Home"), QStringLiteral("shift+End")};
    const QString texts[] = {area, municipality, district};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_x->key(window, selectAll));
        QVERIFY(m_x->type(window, texts[i]));
        QVERIFY(m_x->key(window, i < 2 ? QStringList{nextField} : leaveBox));
    }

    // Leaving the box runs the check, which stores the identification.
    // Kill the program as soon as the file changed, with no orderly end.
    const QDeadlineTimer deadline(10000);
    while (fileBytes(stateFile) == delivered && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY2(m_x->visibleWindows(kMessageBox).isEmpty(), "the check showed a message");
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QString error;
    const QJsonArray rows = readRows(stateFile, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    QCOMPARE(row.value(QStringLiteral("VOL_OBV")).toString(), area);
    QCOMPARE(row.value(QStringLiteral("OBEC")).toString(), municipality);
    QCOMPARE(row.value(QStringLiteral("VOL_OKRSOK")).toString(), storedDistrict);
    QCOMPARE(row.value(QStringLiteral("KC1")).toString(), kc1);
    QCOMPARE(row.value(QStringLiteral("NAZOV_OBCE")).toString(), name);
    // The counts were not touched.
    QCOMPARE(row.value(QStringLiteral("POC_OPR_OS")).toString(), QStringLiteral("0"));
}

void TestE2eStartup::missingTableEndsProgram() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString laidOut = XvfbSession::layOutWorkdir(dir.path());
    QVERIFY2(laidOut.isEmpty(), qPrintable(laidOut));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("data/sumtab02.dbf"))));

    ProgramGuard program{m_x->startProgram(dir.path())};
    QVERIFY2(program.process, "the program did not start");

    // The table's own message, then the closing one; each is confirmed
    // with Return, and the main window never shows.
    for (int box = 1; box <= 2; ++box) {
        const QString window = m_x->waitForWindow(kMessageBox, kWindowTimeoutMs);
        QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("message box %1 did not show").arg(box)));
        QVERIFY2(m_x->visibleWindows(kMainWindow).isEmpty(), "the main window showed");
        QVERIFY(m_x->key(window, {QStringLiteral("Return")}));
        QVERIFY2(m_x->waitForWindowGone(window, 10000),
                 qPrintable(QStringLiteral("message box %1 stayed after Return").arg(box)));
    }

    // A third box would keep the program waiting here.
    QVERIFY2(program.process->waitForFinished(15000), "the program did not end after the second message");
    QCOMPARE(program.process->exitStatus(), QProcess::NormalExit);
    QVERIFY(m_x->visibleWindows(kMessageBox).isEmpty());
}

QTEST_GUILESS_MAIN(TestE2eStartup)
#include "test_e2e_startup.moc"
