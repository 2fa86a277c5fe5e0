// Votes typed into the real program under a private X server, by the keyboard
// only, survive the program being killed: the vote table read back by a
// dBase reader that is not ours holds every count typed.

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

#include <memory>

using namespace zenta::test;

namespace {

struct Vote {
    int row;    // 0-based row of the vote table
    QString field;
    QString stored;
};

} // namespace

Q_DECLARE_METATYPE(Vote)

class TestE2eVotes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gridVotesSurviveKill_data();
    void gridVotesSurviveKill();
    // The quick entry ("Vstup údajov") is driven the same way in a test of
    // its own, below this one, using startIdentified().

private:
    // Starts the program in a fresh working directory and types Part I and
    // Part II by the keyboard; the focus ends on "Časť III.A >>".
    QString startIdentified(const QTemporaryDir &dir, ProgramGuard &program, QString *window);
    bool typeField(const QString &window, const QString &text, const QString &next);

    std::unique_ptr<XvfbSession> m_x;
    QString m_skip;
};

void TestE2eVotes::initTestCase() {
    m_x = XvfbSession::startForTest(&m_skip, pythonDbfMissing);
}

void TestE2eVotes::cleanupTestCase() { m_x.reset(); }

bool TestE2eVotes::typeField(const QString &window, const QString &text, const QString &next) {
    // Straight into the field that has the focus: the "0" it starts with is
    // replaced by what is typed.
    return m_x->type(window, text) && m_x->key(window, {next});
}

QString TestE2eVotes::startIdentified(const QTemporaryDir &dir, ProgramGuard &program, QString *window) {
    const QString laidOut = XvfbSession::layOutWorkdir(dir.path());
    if (!laidOut.isEmpty())
        return laidOut;
    program.process = m_x->startProgram(dir.path());
    if (!program.process)
        return QStringLiteral("the program did not start");
    *window = m_x->waitForWindow(kMainWindow, kWindowTimeoutMs);
    if (window->isEmpty())
        return QStringLiteral("no visible main window");
    // Area 101 of the sample code lists has 44 council candidates; the
    // counts agree with each other, so no check shows a box.
    const QString texts[] = {QStringLiteral("101"), QStringLiteral("500"), QStringLiteral("3"),
                             QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("500"),
                             QStringLiteral("480"), QStringLiteral("490")};
    for (int i = 0; i < 8; ++i) {
        if (!typeField(*window, texts[i], i < 2 ? QStringLiteral("Tab") : QStringLiteral("Return")))
            return QStringLiteral("xdotool failed on field %1").arg(i + 1);
    }
    if (!m_x->visibleWindows(kMessageBox).isEmpty())
        return QStringLiteral("Part I or Part II showed a message");
    return {};
}

void TestE2eVotes::gridVotesSurviveKill_data() {
    QTest::addColumn<QStringList>("toPage");  // keys from "Časť III.A >>" to the grid
    QTest::addColumn<QStringList>("keys");    // typed into the grid; "text:" types digits
    QTest::addColumn<QList<Vote>>("votes");
    QTest::addColumn<Vote>("lastWritten");

    // Enter walks down the first column; Tab goes on to the next vote
    // column (candidate 44, the last of the area).
    QTest::newRow("Space on the next-part button")
        << QStringList{"space"}
        << QStringList{"text:12", "Return", "text:007", "Return", "text:0", "Return", "Tab", "text:9", "Return"}
        << QList<Vote>{{0, "POCET_HL1", "12"}, {1, "POCET_HL1", "7"}, {2, "POCET_HL1", "0"},
                       {3, "POCET_HL2", "9"}, {4, "POCET_HL2", "0"}}
        << Vote{3, "POCET_HL2", "9"};
    // Ctrl+Tab changes the page from the button; Up and Down move between
    // rows, each move writing the count just typed.
    QTest::newRow("Ctrl+Tab, rows by the arrows")
        << QStringList{"ctrl+Tab"}
        << QStringList{"Down", "Down", "text:31", "Up", "text:5", "Down", "Down", "Down", "text:250", "Up"}
        << QList<Vote>{{2, "POCET_HL1", "31"}, {1, "POCET_HL1", "5"}, {4, "POCET_HL1", "250"},
                       {0, "POCET_HL1", "0"}, {3, "POCET_HL1", "0"}}
        << Vote{4, "POCET_HL1", "250"};
}

void TestE2eVotes::gridVotesSurviveKill() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QStringList, toPage);
    QFETCH(QStringList, keys);
    QFETCH(QList<Vote>, votes);
    QFETCH(Vote, lastWritten);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ProgramGuard program;
    QString window;
    const QString started = startIdentified(dir, program, &window);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    // The focus lands in the grid of page III.A, on row 1 of column 1.
    QVERIFY(m_x->key(window, toPage));
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("text:")))
            QVERIFY(m_x->type(window, key.mid(5)));
        else
            QVERIFY(m_x->key(window, {key}));
    }

    // The last count typed is the last one written; then kill the program
    // with no orderly end.
    // POCET_HLk lies at position 2k - 1.
    const int lastField = 2 * lastWritten.field.right(1).toInt() - 1;
    waitUntil(
        [&] {
            return storedText(dir.path(), zenta::store::TableId::VotesA, lastWritten.row, lastField) ==
                   lastWritten.stored;
        },
        10000);
    QVERIFY2(m_x->visibleWindows(kMessageBox).isEmpty(), "the grid showed a message");
    program.process->kill();
    QVERIFY(program.process->waitForFinished(10000));

    QString error;
    const QJsonArray rows = readRows(dir.filePath(QStringLiteral("data/sumtab01.dbf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), 40);
    for (const Vote &vote : votes) {
        const QJsonObject row = rows.at(vote.row).toObject();
        QCOMPARE(row.value(vote.field).toString(), vote.stored);
    }
    // The candidate numbers are untouched.
    QCOMPARE(rows.at(0).toObject().value(QStringLiteral("CISLO_K2")).toString(), QStringLiteral("41."));
    QCOMPARE(rows.at(39).toObject().value(QStringLiteral("CISLO_K4")).toString(), QStringLiteral("160."));
}

QTEST_GUILESS_MAIN(TestE2eVotes)
#include "test_e2e_votes.moc"
