// Replacing every row of a table at once: the table keeps its fields, the
// new file goes in place in one rename, and a failure leaves the old file.

#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/table.h"
#include "store/table_replace.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using namespace zenta::store;

using Rows = std::vector<std::vector<QByteArray>>;

namespace {

// A table whose fields differ from any of the program's definitions, so a
// replacement that took its fields from elsewhere would show.
const std::vector<FieldDef> kFields = {{QStringLiteral("KOD"), FieldType::Character, 3},
                                       {QStringLiteral("MENO"), FieldType::Character, 12},
                                       {QStringLiteral("PRIZNAK"), FieldType::Logical, 1}};

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Fixture {
    Fixture() {
        QDir(dir.path()).mkdir(QStringLiteral("data"));
        DbfFile::create(path(), kFields, {{"001", "stary", "T"}, {"002", "starsi", "F"}});
        table.open();
    }
    QString path() const { return dir.filePath(QStringLiteral("data/list.dbf")); }
    QTemporaryDir dir;
    Table table{QStringLiteral("Table9"), QStringLiteral("data\\LIST.DBF"), dir.path()};
};

} // namespace

class TableReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void newRowsInPlace() {
        Fixture f;
        QSignalSpy resets(&f.table, &Table::layoutReset);
        std::vector<const char *> steps;
        setDiskStepObserver([&steps](const char *step) { steps.push_back(step); });
        replaceRows(f.table, Rows{{"101", "nove meno, dlhsie ako pole", "T"}, {"", "", ""}, {"7"}});
        setDiskStepObserver({});

        QVERIFY(f.table.isOpen());
        QCOMPARE(f.table.recordCount(), 3);
        QCOMPARE(f.table.textAt(0, 1), QStringLiteral("nove meno, d"));
        QCOMPARE(f.table.textAt(1, 0), QString());
        QCOMPARE(f.table.textAt(2, 0), QStringLiteral("7"));
        QVERIFY(resets.count() >= 1);  // grids over the table start afresh

        const DbfFile file = DbfFile::open(f.path());
        QCOMPARE(file.fields().size(), kFields.size());
        for (size_t i = 0; i < kFields.size(); ++i) {
            QCOMPARE(file.fields()[i].name, kFields[i].name);
            QCOMPARE(file.fields()[i].width, kFields[i].width);
            QCOMPARE(file.fields()[i].type, kFields[i].type);
        }
        QCOMPARE(file.raw(0, 2), QByteArray("T"));
        // Written beside, synced, renamed over, and the folder synced: the
        // data is on disk before the rename, and the rename before the end.
        const std::vector<std::string> expected = {"create", "write", "sync", "rename", "sync folder"};
        QCOMPARE(std::vector<std::string>(steps.begin(), steps.end()), expected);
        QCOMPARE(QDir(f.dir.filePath(QStringLiteral("data"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("list.dbf")});
    }

    void noRowsEmptiesTheTable() {
        Fixture f;
        replaceRows(f.table, {});
        QCOMPARE(f.table.recordCount(), 0);
        QCOMPARE(DbfFile::open(f.path()).rowCount(), 0);
    }

    // The new file cannot be written (its place beside the table is taken by
    // a folder): the old file is untouched and the table open with its rows.
    void failureKeepsTheOldTable() {
        Fixture f;
        const QByteArray before = fileBytes(f.path());
        QVERIFY(QDir().mkpath(f.path() + QStringLiteral(".tmp")));
        QVERIFY_THROWS_EXCEPTION(StoreError, replaceRows(f.table, Rows{{"9", "x", "F"}}));
        QCOMPARE(fileBytes(f.path()), before);
        QVERIFY(f.table.isOpen());
        QCOMPARE(f.table.recordCount(), 2);
        QCOMPARE(f.table.textAt(1, 1), QStringLiteral("starsi"));
    }
};

QTEST_GUILESS_MAIN(TableReplaceTest)
#include "test_table_replace.moc"
