// The real program under a private X server, driven by the keyboard only,
// with the tables read back by a dBase reader that is not ours.

#include "support/independent_reader.h"
#include "support/wait.h"
#include "support/xvfb_session.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace zenta::test;

namespace {

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestE2eStartup : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void identificationSurvivesKill_data();
    void identificationSurvivesKill();
    void refusedTableEndsProgram_data();
    void refusedTableEndsProgram();

  private:
    std::unique_ptr<XvfbSession> m_x;
    QString m_skip;
};

void TestE2eStartup::initTestCase() {
    m_x = XvfbSession::startForTest(&m_skip, pythonDbfMissing);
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

    // The area field has the focus at start. The fields start with "0",
    // which what is typed replaces; then on to the next field.
    const QString texts[] = {area, municipality, district};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_x->type(window, texts[i]));
        QVERIFY(m_x->key(window, i < 2 ? QStringList{nextField} : leaveBox));
    }

    // Leaving the box runs the check, which stores the identification.
    // Kill the program as soon as the file changed, with no orderly end.
    QVERIFY2(waitUntil([&] { return fileBytes(stateFile) != delivered; }, 10000),
             "the identification never reached the state table");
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

void TestE2eStartup::refusedTableEndsProgram_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("boxes");
    // A missing table: its own message, then the closing one.
    QTest::newRow("vote table missing") << "data/sumtab02.dbf" << "remove" << 2;
    // A table that is there but refused: only the message naming the file and
    // what is wrong, nothing about missing tables.
    QTest::newRow("vote table cut short") << "data/sumtab01.dbf" << "truncate" << 1;
    QTest::newRow("vote table counting 10 of its 40 rows") << "data/sumtab01.dbf" << "count 10" << 1;
    QTest::newRow("print table truncated") << "data/IIIA.dbf" << "truncate" << 1;
}

// The main window never shows, the program ends and the table is as it was.
void TestE2eStartup::refusedTableEndsProgram() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, file);
    QFETCH(QString, damage);
    QFETCH(int, boxes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString laidOut = XvfbSession::layOutWorkdir(dir.path());
    QVERIFY2(laidOut.isEmpty(), qPrintable(laidOut));
    const QString path = dir.filePath(file);
    QByteArray image = fileBytes(path);
    if (damage == u"remove") {
        QVERIFY(QFile::remove(path));
    } else {
        if (damage == u"count 10")
            image.replace(4, 4, QByteArray("\x0a\0\0\0", 4));
        else
            image.chop(200);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(image), image.size());
    }

    ProgramGuard program{m_x->startProgram(dir.path())};
    QVERIFY2(program.process, "the program did not start");

    // Each box is confirmed with Return.
    for (int box = 1; box <= boxes; ++box) {
        const QString window = m_x->waitForWindow(kMessageBox, kWindowTimeoutMs);
        QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("message box %1 did not show").arg(box)));
        QVERIFY2(m_x->visibleWindows(kMainWindow).isEmpty(), "the main window showed");
        QVERIFY(m_x->key(window, {QStringLiteral("Return")}));
        QVERIFY2(m_x->waitForWindowGone(window, 10000),
                 qPrintable(QStringLiteral("message box %1 stayed after Return").arg(box)));
    }

    // A further box would keep the program waiting here.
    QVERIFY2(program.process->waitForFinished(15000), "the program did not end after its messages");
    QCOMPARE(program.process->exitStatus(), QProcess::NormalExit);
    QVERIFY(m_x->visibleWindows(kMessageBox).isEmpty());
    if (damage != u"remove")
        QCOMPARE(fileBytes(path), image);
}

QTEST_GUILESS_MAIN(TestE2eStartup)
#include "test_e2e_startup.moc"
