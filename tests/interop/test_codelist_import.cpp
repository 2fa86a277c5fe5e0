// The code-list import against an independent reader: the full-size official
// lists read back by python3-dbf, and a municipality import killed at every
// step of its write (and at random moments) leaving a table that opens and
// holds the old list or the new one, never a mix.

#include "common/cp1250.h"
#include "exchange/codelist_file.h"
#include "exchange/codelist_import.h"
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/independent_reader.h"
#include "support/workdir_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

Q_DECLARE_METATYPE(zenta::store::TableId)

namespace {

const QString kShared = QStringLiteral(ZENTA_SHARED_CODELISTS);
constexpr int kKilledAtStep = 77;

const exchange::CodelistImportKind &kindOf(TableId id) {
    switch (id) {
    case TableId::Kraje:
        return exchange::kraje05Import();
    case TableId::Obvody:
        return exchange::obvody05Import();
    default:
        return exchange::obce05Import();
    }
}

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString writeFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// What an independent reader must see for a code-list text: every cell cut
// to its field's width in bytes, then decoded, without trailing blanks.
QJsonArray expectedRows(const QByteArray &text, TableId id) {
    const auto &fields = store::schema(id).fields;
    QJsonArray rows;
    for (const exchange::CodelistLine &line : exchange::parseCodelist(text, int(fields.size())).lines) {
        QJsonObject row;
        for (size_t f = 0; f < fields.size(); ++f) {
            QString value = cp1250::decode(line.cells[f].left(fields[f].width));
            while (value.endsWith(u' '))
                value.chop(1);
            row.insert(fields[f].name, value);
        }
        rows.append(row);
    }
    return rows;
}

// A municipality list large enough that its write takes a while, when the
// official one is not at hand.
QByteArray largeMunicipalityList() {
    const QString official = QDir(kShared).filePath(QStringLiteral("OBCE05.TXT"));
    if (QFileInfo::exists(official))
        return fileBytes(official);
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += QByteArray::number(101 + i % 79) + '|' + QByteArray::number(500000 + i) + "|Obec \xe8\xed\x73lo " +
                QByteArray::number(i) + '|' + QByteArray::number(1 + i % 9) + '|' + QByteArray::number(i * 7) +
                "|\r\n";
    return text;
}

// In a child process: the municipality import of `source`, ended by
// `_exit` at disk step `exitAt` (0: never). Returns the child's status.
int importInChild(const QString &root, const QString &source, int exitAt) {
    const pid_t pid = ::fork();
    if (pid < 0)
        qFatal("fork failed");
    if (pid == 0) {
        int step = 0;
        store::fileio::setFaultHook([&step, exitAt](store::fileio::Operation, const QString &) {
            if (++step == exitAt)
                ::_exit(kKilledAtStep);
            return 0;
        });
        try {
            store::Table table(QStringLiteral("Table2"), store::schema(TableId::Obce).path, root);
            table.open();
            exchange::importCodelist(table, source, exchange::obce05Import());
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

} // namespace

class CodelistImportInterop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString missing = pythonDbfMissing();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
    }

    void fullSizeListsReadBackIndependently_data() {
        QTest::addColumn<TableId>("table");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("rows");
        QTest::newRow("KRAJE05") << TableId::Kraje << QStringLiteral("KRAJE05.TXT") << 8;
        QTest::newRow("OBCE05") << TableId::Obce << QStringLiteral("OBCE05.TXT") << 2926;
        QTest::newRow("OBVODY05") << TableId::Obvody << QStringLiteral("OBVODY05.TXT") << 79;
    }
    void fullSizeListsReadBackIndependently() {
        QFETCH(TableId, table);
        QFETCH(QString, fileName);
        QFETCH(int, rows);
        const QString source = QDir(kShared).filePath(fileName);
        if (!QFileInfo::exists(source))
            QSKIP("the full-size code lists are not beside the repository");
        Workdir w;
        store::Table t(store::schema(table).component, store::schema(table).path, w.path());
        t.open();
        const exchange::CodelistImportResult result = exchange::importCodelist(t, source, kindOf(table));
        QVERIFY(!result.badLine);
        QCOMPARE(result.rows, rows);

        QString error;
        const QJsonArray read = readRows(t.filePath(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QJsonArray expected = expectedRows(fileBytes(source), table);
        QCOMPARE(read.size(), rows);
        QCOMPARE(expected.size(), rows);
        for (qsizetype r = 0; r < rows; ++r)
            QVERIFY2(read[r] == expected[r], qPrintable(QStringLiteral("row %1").arg(r + 1)));
    }

    // The process ends at each step that changes the disk in turn: up to the
    // rename the old list is what opens, after it the new one.
    void exitAtEveryStepOfTheWrite() {
        const QByteArray newList = largeMunicipalityList();
        // The steps of one whole import, counted in a working directory of its own.
        std::vector<store::fileio::Operation> steps;
        {
            Workdir w;
            store::Table t(QStringLiteral("Table2"), store::schema(TableId::Obce).path, w.path());
            t.open();
            store::fileio::setFaultHook([&steps](store::fileio::Operation op, const QString &) {
                steps.push_back(op);
                return 0;
            });
            exchange::importCodelist(t, writeFile(w.path() + QStringLiteral("/OBCE05.TXT"), newList),
                                     exchange::obce05Import());
            store::fileio::setFaultHook({});
        }
        const auto rename = std::find(steps.begin(), steps.end(), store::fileio::Operation::Rename);
        QVERIFY(rename != steps.end());
        const int renameStep = int(rename - steps.begin()) + 1;

        for (int exitAt = 1; exitAt <= int(steps.size()); ++exitAt) {
            Workdir w;
            const QString path = w.file(store::schema(TableId::Obce).path);
            const QByteArray oldFile = fileBytes(path);
            const QJsonArray oldRows = expectedRows(Workdir::defaultCodelists().obce, TableId::Obce);
            const QString source = writeFile(w.path() + QStringLiteral("/OBCE05.TXT"), newList);

            const int status = importInChild(w.path(), source, exitAt);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), kKilledAtStep);

            QString error;
            const QJsonArray read = readRows(path, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QString at =
                QStringLiteral("ended before step %1 (operation %2)").arg(exitAt).arg(int(steps[size_t(exitAt - 1)]));
            if (exitAt <= renameStep) {
                QVERIFY2(read == oldRows, qPrintable(at));
                QVERIFY2(fileBytes(path) == oldFile, qPrintable(at));
            } else {
                QVERIFY2(read == expectedRows(newList, TableId::Obce), qPrintable(at));
            }
            // The program goes on: its store opens the table, and the next
            // import replaces whatever the crash left beside it.
            store::Table t(QStringLiteral("Table2"), store::schema(TableId::Obce).path, w.path());
            t.open();
            QCOMPARE(importInChild(w.path(), writeFile(w.path() + QStringLiteral("/small.txt"),
                                                       "101|1|Jedna|1|1|\r\n"),
                                   0),
                     0);
            t.open();
            QCOMPARE(t.recordCount(), 1);
        }
    }

    // SIGKILL at moments not chosen by the program: an import that goes back
    // and forth between two lists is killed after growing delays.
    void sigkillAtRandomMoments() {
        const QByteArray bigList = largeMunicipalityList();
        const QByteArray smallList = Workdir::defaultCodelists().obce;
        const QJsonArray lists[] = {expectedRows(smallList, TableId::Obce), expectedRows(bigList, TableId::Obce)};
        Workdir w;
        const QString sources[] = {writeFile(w.path() + QStringLiteral("/small.txt"), smallList),
                                   writeFile(w.path() + QStringLiteral("/big.txt"), bigList)};
        const QString path = w.file(store::schema(TableId::Obce).path);
        int seen[2] = {0, 0};
        for (int delayUs : {300, 1000, 2500, 4000, 7000, 11000, 16000, 25000}) {
            const pid_t pid = ::fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                try {
                    store::Table table(QStringLiteral("Table2"), store::schema(TableId::Obce).path, w.path());
                    table.open();
                    for (int i = 1;; ++i)
                        exchange::importCodelist(table, sources[i % 2], exchange::obce05Import());
                } catch (...) {
                    ::_exit(1);
                }
            }
            ::usleep(useconds_t(delayUs));
            ::kill(pid, SIGKILL);
            int status = 0;
            ::waitpid(pid, &status, 0);
            QVERIFY2(WIFSIGNALED(status), "the importing child ended by itself");

            QString error;
            const QJsonArray read = readRows(path, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const bool isSmall = read == lists[0];
            const bool isBig = read == lists[1];
            QVERIFY2(isSmall || isBig, qPrintable(QStringLiteral("killed after %1 us: %2 rows, neither list")
                                                      .arg(delayUs)
                                                      .arg(read.size())));
            ++seen[isBig ? 1 : 0];
        }
        qInfo("killed with the small list in place %d times, the large one %d times", seen[0], seen[1]);
    }
};

QTEST_GUILESS_MAIN(CodelistImportInterop)
#include "test_codelist_import.moc"
