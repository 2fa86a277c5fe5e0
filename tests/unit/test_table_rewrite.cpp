// Rebuilding a whole table (the error protocol) under a write that fails,
// a kill at each of its writes and a file system that is full: the table
// opens with an independent reader and holds its old rows or all the new
// ones, never a mix, and the open table object follows what is on the disk.

#include "common/errors.h"
#include "record/error_protocol.h"
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/startup_check.h"
#include "store/table.h"
#include "support/independent_reader.h"
#include "support/small_filesystem.h"
#include "support/workdir_fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace zenta;
using namespace zenta::test;
using store::Table;
using store::TableId;
using store::fileio::Operation;

namespace {

constexpr int kKilled = 86;  // exit status of a child "killed" by the hook

// Protocol lines as the complete check writes them: a code, then the text.
QStringList protocolLines(int count, const QString &tag) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("K%1 : %2 riadok %3 – počet hlasov: %4")
                     .arg(i % 10, 2, 10, QLatin1Char('0'))
                     .arg(tag)
                     .arg(i)
                     .arg(QString(120, QChar(u'č')));
    return lines;
}

// The rows as the independent reader must find them.
QStringList expectedRows(const QStringList &lines) {
    QStringList rows;
    for (const auto &[code, text] : record::protocolRows(lines))
        rows << code.trimmed() + u'|' + text.trimmed();
    return rows;
}

QStringList readerRows(const QString &path, QString *error) {
    QStringList rows;
    for (const QJsonValue &v : readRows(path, error)) {
        const QJsonObject row = v.toObject();
        rows << row.value(QStringLiteral("CIS_CHYBY")).toString().trimmed() + u'|' +
                    row.value(QStringLiteral("CHYB_OZNAM")).toString().trimmed();
    }
    return rows;
}

// The same rows as the open table object holds them.
QStringList tableRows(const Table &table) {
    QStringList rows;
    for (int r = 0; r < table.recordCount(); ++r)
        rows << table.textAt(r, 0).trimmed() + u'|' + table.textAt(r, 1).trimmed();
    return rows;
}

// Counts the file layer's operations and acts at the chosen one.
struct FaultAt {
    int target;
    std::function<int(Operation)> act;
    int seen = 0;
    FaultAt(int n, std::function<int(Operation)> a) : target(n), act(std::move(a)) {
        store::fileio::setFaultHook([this](Operation op, const QString &) {
            return ++seen == target ? act(op) : 0;
        });
    }
    ~FaultAt() { store::fileio::setFaultHook({}); }
};

QStringList leftOverFiles(const QString &dataDir) {
    return QDir(dataDir).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TableRewriteTest : public QObject {
    Q_OBJECT

    QString m_skip;

private slots:
    void initTestCase() { m_skip = pythonDbfMissing(); }
    void cleanup() { store::fileio::setFaultHook({}); }

    void openTableFollowsTheNewFile();
    void rebuildUnderFailingWrite_data();
    void rebuildUnderFailingWrite();
    void rebuildKilledAtEachWrite();
    void rebuildOnFullFileSystem_data();
    void rebuildOnFullFileSystem();
};

// After the rename the open table works on the new file: a row posted
// afterwards lands in it, not in the replaced one.
void TableRewriteTest::openTableFollowsTheNewFile() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    Workdir wd;
    Table table(QStringLiteral("tableChybProtokol"), store::schema(TableId::ChybProtokol).path, wd.path());
    table.open();
    int resets = 0;
    connect(&table, &Table::layoutReset, this, [&resets] { ++resets; });
    const QStringList lines = protocolLines(3, QStringLiteral("nový"));
    record::storeProtocol(table, lines);
    QCOMPARE(resets, 1);
    QCOMPARE(table.recordCount(), 3);
    QCOMPARE(table.recNo(), 1);

    table.append();
    table.setText(store::chyb::CIS_CHYBY, QStringLiteral("K99 :"));
    table.setText(store::chyb::CHYB_OZNAM, QStringLiteral(" pridaný"));
    table.post();

    QString error;
    const QStringList rows = readerRows(table.filePath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, expectedRows(lines) << QStringLiteral("K99 :|pridaný"));
    QVERIFY(leftOverFiles(wd.path() + "/data").isEmpty());
    // The store's own view and the table object agree with the reader.
    QCOMPARE(tableRows(table), rows);
}

void TableRewriteTest::rebuildUnderFailingWrite_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("open");
    QTest::newRow("disk full, table open") << ENOSPC << true;
    QTest::newRow("disk full, table closed") << ENOSPC << false;
    QTest::newRow("input/output error, table open") << EIO << true;
}

// Every operation of the rebuild fails once in turn, until one run passes.
void TableRewriteTest::rebuildUnderFailingWrite() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(int, error);
    QFETCH(bool, open);
    Workdir wd;
    Table table(QStringLiteral("tableChybProtokol"), store::schema(TableId::ChybProtokol).path, wd.path());
    const QStringList oldLines = protocolLines(27, QStringLiteral("starý"));
    const QStringList newLines = protocolLines(15, QStringLiteral("nový"));
    record::storeProtocol(table, oldLines);
    if (open)
        table.open();
    const QString path = table.filePath();

    int failures = 0;
    for (int n = 1;; ++n) {
        bool failed = false;
        {
            FaultAt fault(n, [error](Operation) { return error; });
            try {
                record::storeProtocol(table, newLines);
            } catch (const StoreError &e) {
                failed = true;
                QVERIFY2(e.message().contains(QStringLiteral("chybovy_protokol.dbf")), qPrintable(e.message()));
                QVERIFY2(e.message().contains(store::fileio::systemError(error)), qPrintable(e.message()));
            }
        }
        QString readError;
        const QStringList rows = readerRows(path, &readError);
        QVERIFY2(readError.isEmpty(), qPrintable(QStringLiteral("operation %1: %2").arg(n).arg(readError)));
        QVERIFY2(leftOverFiles(wd.path() + "/data").isEmpty(), qPrintable(QString::number(n)));
        if (!failed) {
            QCOMPARE(rows, expectedRows(newLines));
            if (open)
                QCOMPARE(tableRows(table), rows);
            break;
        }
        ++failures;
        // Old or new, never a mix; the table object holds what the file holds.
        QVERIFY2(rows == expectedRows(oldLines) || rows == expectedRows(newLines),
                 qPrintable(QStringLiteral("operation %1 left %2 rows").arg(n).arg(rows.size())));
        if (open) {
            QVERIFY(table.isOpen());
            QCOMPARE(tableRows(table), rows);
        }
        // Put the old rows back for the next round.
        record::storeProtocol(table, oldLines);
    }
    // Create, write, sync, rename and the folder's sync.
    QVERIFY2(failures >= 5, qPrintable(QString::number(failures)));
}

// A child process rebuilds the table and ends at once, as if killed, at
// each operation of the file layer in turn.
void TableRewriteTest::rebuildKilledAtEachWrite() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    Workdir wd;
    Table table(QStringLiteral("tableChybProtokol"), store::schema(TableId::ChybProtokol).path, wd.path());
    table.open();
    const QStringList oldLines = protocolLines(27, QStringLiteral("starý"));
    const QStringList newLines = protocolLines(15, QStringLiteral("nový"));

    int kills = 0;
    for (int n = 1;; ++n) {
        record::storeProtocol(table, oldLines);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            store::fileio::setFaultHook([n, seen = 0](Operation, const QString &) mutable {
                if (++seen == n)
                    ::_exit(kKilled);
                return 0;
            });
            try {
                record::storeProtocol(table, newLines);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        QVERIFY2(code == 0 || code == kKilled, qPrintable(QStringLiteral("child ended with %1").arg(code)));

        QString readError;
        const QStringList rows = readerRows(table.filePath(), &readError);
        QVERIFY2(readError.isEmpty(), qPrintable(QStringLiteral("killed at %1: %2").arg(n).arg(readError)));
        // The next start accepts every table.
        QCOMPARE(store::checkTables(wd.path()), QStringList());
        if (code == 0) {
            QCOMPARE(rows, expectedRows(newLines));
            break;
        }
        ++kills;
        QVERIFY2(rows == expectedRows(oldLines) || rows == expectedRows(newLines),
                 qPrintable(QStringLiteral("killed at %1: %2 rows").arg(n).arg(rows.size())));
        // Reopened as at the next start (the child's rename is not seen by
        // this process's open file).
        table.open();
    }
    QVERIFY2(kills >= 5, qPrintable(QString::number(kills)));
}

void TableRewriteTest::rebuildOnFullFileSystem_data() {
    QTest::addColumn<int>("leave");
    QTest::newRow("no byte free") << 0;
    QTest::newRow("4 KB free") << 4096;
    QTest::newRow("12 KB free") << 12288;
}

void TableRewriteTest::rebuildOnFullFileSystem() {
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(int, leave);
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    SmallFileSystem fs("256k");
    if (!fs.mounted)
        QSKIP(qPrintable("no tmpfs here: " + fs.failure));
    QVERIFY(QDir(fs.path()).mkdir(QStringLiteral("data")));
    const store::TableSchema &schema = store::schema(TableId::ChybProtokol);
    store::DbfFile::create(fs.path() + QStringLiteral("/data/chybovy_protokol.dbf"), schema.fields);
    Table table(schema.component, schema.path, fs.path());
    table.open();
    const QStringList oldLines = protocolLines(27, QStringLiteral("starý"));
    const QStringList newLines = protocolLines(60, QStringLiteral("nový"));  // about 16 KB
    record::storeProtocol(table, oldLines);
    fs.fill(leave);

    try {
        record::storeProtocol(table, newLines);
        QFAIL("the rebuild did not fail on a full disk");
    } catch (const StoreError &e) {
        QVERIFY2(e.message().contains(store::fileio::systemError(ENOSPC)), qPrintable(e.message()));
    }
    QString error;
    QCOMPARE(readerRows(table.filePath(), &error), expectedRows(oldLines));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(tableRows(table), expectedRows(oldLines));
    QVERIFY(leftOverFiles(fs.path() + "/data").isEmpty());

    // With room again the same rebuild goes through.
    QVERIFY(QFile::remove(fs.path() + QStringLiteral("/filler")));
    record::storeProtocol(table, newLines);
    QCOMPARE(readerRows(table.filePath(), &error), expectedRows(newLines));
}

QTEST_GUILESS_MAIN(TableRewriteTest)
#include "test_table_rewrite.moc"
