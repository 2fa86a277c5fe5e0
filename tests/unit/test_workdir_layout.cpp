// Laying out a fresh working directory: every table, its delivered rows and
// the code lists, and what happens to a directory that already has tables.

#include "common/errors.h"
#include "exchange/codelist_file.h"
#include "exchange/workdir_layout.h"
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/startup_check.h"
#include "support/small_filesystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using zenta::StoreError;
using zenta::test::SmallFileSystem;
using zenta::exchange::layOutWorkdir;
using zenta::store::DbfFile;
using zenta::store::TableId;
using zenta::store::TableSchema;
using zenta::store::fileio::Operation;

namespace {

// Small code lists kept in the source tree, available to every test.
const QString kSample = QStringLiteral(ZENTA_SOURCE_DIR "/resources/codelists-sample");
// Location of the full-size code lists; the tests check that it exists and fall back to kSample or
// skip when it does not.
const QString kShared = QStringLiteral(ZENTA_SHARED_CODELISTS);

// Schema paths are written with backslashes; each one becomes a slash before the path is joined to
// dir, so QDir resolves the table below dir.
QString tablePath(const QString &dir, TableId id) {
    QString relative = zenta::store::schema(id).path;
    relative.replace(u'\\', u'/');
    return QDir(dir).filePath(relative);
}

// Field text as the program reads it: trailing blanks dropped.
QByteArray text(const DbfFile &file, int row, int field) {
    // The raw field can end in blanks; chopping them lets a cell compare equal to "0" or "41."
    // directly.
    QByteArray raw = file.raw(row, field);
    while (raw.endsWith(' '))
        raw.chop(1);
    return raw;
}

// Names and contents of every file below `dir`, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &dir) {
    // Directories cannot be opened for reading, so they map to "<dir>", and files map to a SHA-1
    // of their content. Hidden entries are included, so leftover .data-novy-* folders show up as a
    // difference.
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(QDir(dir).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly)
                         ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                         : QByteArray("<dir>"));
    }
    return files;
}

// QFile::copy does not replace an existing file, so the target should be a fresh folder; any
// failed copy aborts the whole run through qFatal.
void copySample(const QString &to) {
    QDir().mkpath(to);
    for (const char *name : {"KRAJE05.TXT", "OBCE05.TXT", "OBVODY05.TXT"})
        if (!QFile::copy(QDir(kSample).filePath(name), QDir(to).filePath(name)))
            qFatal("cannot copy %s", name);
}

// A short write counts as a failure and aborts the run, just like a failed open.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Hidden folders named .data-novy-* are the temporary folders a layout may leave behind;
// failedWriteLeavesDirectoryAsItWas compares them with WorkdirSummary::leftOver.
QStringList stagingFolders(const QString &dir) {
    return QDir(dir).entryList({QStringLiteral(".data-novy-*")}, QDir::Dirs | QDir::Hidden);
}

// A working directory in one of the states the tool meets: none yet, an
// empty folder, or laid out with a typed vote and files of the user's own.
void prepare(const QString &work, const QString &state) {
    // Any other state, such as "new", creates nothing, so the layout itself must create the
    // directory.
    if (state == u"empty") {
        QDir().mkpath(work);
    } else if (state == u"laid out") {
        // The laid-out state puts 77 votes in candidate 1's cell of VotesA and adds a note and an
        // archived .dbf below data. A forced layout can then be checked for resetting the tables
        // while keeping the user's own files.
        layOutWorkdir(work, kSample, false);
        DbfFile votes = DbfFile::open(tablePath(work, TableId::VotesA));
        // Nine fields: four number and vote pairs, then the final "F" that a freshly laid-out vote
        // table also holds.
        votes.writeRow(0, {"1.", "77", "41.", "0", "81.", "0", "121.", "0", "F"});
        writeFile(work + "/data/poznamky.txt", "moje poznámky");
        QDir().mkpath(work + "/data/archiv");
        writeFile(work + "/data/archiv/stare.dbf", "stará tabuľka");
    }
}

} // namespace

class TestWorkdirLayout : public QObject {
    Q_OBJECT

  private slots:
    void everyTableExistsWithItsSchema() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        layOutWorkdir(dir.path(), kSample, false);
        // The layout must create these four folders at the top of the working directory.
        for (const char *folder : {"data", "reporty", "exporty", "ciselniky"})
            QVERIFY2(QFileInfo(dir.filePath(folder)).isDir(), folder);

        for (const TableSchema &schema : zenta::store::schemas()) {
            const QString path = tablePath(dir.path(), schema.id);
            // Spelt exactly as the program opens it, on a file system that minds case.
            QVERIFY2(QDir(QFileInfo(path).path()).entryList().contains(QFileInfo(path).fileName()),
                     qPrintable(path));
            // Field names, types and widths must match the schema in order, and a table with
            // fixedRows must be delivered with exactly that many rows.
            const DbfFile file = DbfFile::open(path);
            QCOMPARE(file.fields().size(), schema.fields.size());
            for (size_t f = 0; f < schema.fields.size(); ++f) {
                QCOMPARE(file.fields()[f].name, schema.fields[f].name);
                QCOMPARE(file.fields()[f].type, schema.fields[f].type);
                QCOMPARE(file.fields()[f].width, schema.fields[f].width);
            }
            if (schema.fixedRows > 0)
                QCOMPARE(file.rowCount(), schema.fixedRows);
        }
        // data must hold exactly 12 files, so the layout leaves nothing extra there.
        QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files).size(), qsizetype(12));
        // The program's start-up check accepts every table as laid out.
        QCOMPARE(zenta::store::checkTables(dir.path()), QStringList());
    }

    // The rows follow one rule: council candidate n sits in row (n-1) mod 40 of column (n-1)/40,
    // where columns 0-3 are in VotesA, columns 4-7 are in VotesB, and the column's number field is
    // 0, 2, 4 or 6. For 160: 159 mod 40 = 39 and column 3, so field 6. Chairman candidates take 8
    // rows per column of VotesIV: 32 goes to row 7, field 6.
    void candidateNumbersInTheirCells_data() {
        QTest::addColumn<bool>("chairman");
        QTest::addColumn<int>("candidate");
        QTest::addColumn<int>("table"); // vote table
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("field"); // number field
        for (const auto &[n, t, r, f] :
             std::initializer_list<std::tuple<int, TableId, int, int>>{{1, TableId::VotesA, 0, 0},
                                                                       {40, TableId::VotesA, 39, 0},
                                                                       {41, TableId::VotesA, 0, 2},
                                                                       {160, TableId::VotesA, 39, 6},
                                                                       {161, TableId::VotesB, 0, 0},
                                                                       {200, TableId::VotesB, 39, 0},
                                                                       {320, TableId::VotesB, 39, 6}})
            QTest::addRow("council %d", n) << false << n << int(t) << r << f;
        for (const auto &[n, r, f] :
             std::initializer_list<std::tuple<int, int, int>>{{1, 0, 0}, {9, 0, 2}, {32, 7, 6}})
            QTest::addRow("chairman %d", n) << true << n << int(TableId::VotesIV) << r << f;
    }
    void candidateNumbersInTheirCells() {
        QFETCH(bool, chairman);
        QFETCH(int, candidate);
        QFETCH(int, table);
        QFETCH(int, row);
        QFETCH(int, field);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A fresh layout provides the number and print tables that are read back below.
        layOutWorkdir(dir.path(), kSample, false);

        const auto cell =
            chairman ? zenta::store::chairmanCell(candidate) : zenta::store::councilCell(candidate);
        QVERIFY(cell);
        QCOMPARE(int(cell->table), table);
        QCOMPARE(cell->row, row);
        // cell->field names the vote field, which comes right after the number field, so the
        // expected value is the number field plus one.
        QCOMPARE(cell->field, field + 1);

        // A number field holds the candidate number with a trailing dot, for example "41.".
        const QByteArray number = QByteArray::number(candidate) + '.';
        const DbfFile votes = DbfFile::open(tablePath(dir.path(), cell->table));
        QCOMPARE(text(votes, cell->row, cell->field - 1), number);
        QCOMPARE(text(votes, cell->row, cell->field), QByteArray("0"));
        // Field 8 is read raw, without stripping, and must be exactly "F".
        QCOMPARE(votes.raw(cell->row, 8), QByteArray("F"));

        // Each vote table has a print table with the same cell positions, which holds "-" where
        // the vote table holds "0".
        const TableId print = cell->table == TableId::VotesA   ? TableId::PrintA
                              : cell->table == TableId::VotesB ? TableId::PrintB
                                                               : TableId::PrintIV;
        const DbfFile printed = DbfFile::open(tablePath(dir.path(), print));
        QCOMPARE(text(printed, cell->row, cell->field - 1), number);
        QCOMPARE(text(printed, cell->row, cell->field), QByteArray("-"));
    }

    // Every number field of the three vote tables, against the layout rule.
    void everyCandidateOnce() {
        // The sets drop repeats, so sizes of exactly 320 and 32 mean that many distinct numbers;
        // no number field may be empty.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        layOutWorkdir(dir.path(), kSample, false);
        QSet<QByteArray> council;
        QSet<QByteArray> chair;
        for (TableId id : {TableId::VotesA, TableId::VotesB, TableId::VotesIV}) {
            const DbfFile file = DbfFile::open(tablePath(dir.path(), id));
            for (int r = 0; r < file.rowCount(); ++r)
                for (int f : {0, 2, 4, 6}) {
                    QVERIFY(!text(file, r, f).isEmpty());
                    (id == TableId::VotesIV ? chair : council).insert(text(file, r, f));
                }
        }
        QCOMPARE(council.size(), 320);
        QCOMPARE(chair.size(), 32);
        QVERIFY(council.contains("320.") && chair.contains("32."));
    }

    void stateHeaderAndProtocol() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        layOutWorkdir(dir.path(), kSample, false);

        // Stav has one row with "0" in every field except NAZOV_OBCE, which holds "-- OBEC --".
        const DbfFile stav = DbfFile::open(tablePath(dir.path(), TableId::Stav));
        QCOMPARE(stav.rowCount(), 1);
        for (int f = 0; f < int(stav.fields().size()); ++f)
            QCOMPARE(text(stav, 0, f),
                     f == zenta::store::stav::NAZOV_OBCE ? QByteArray("-- OBEC --") : QByteArray("0"));

        // Zapisnica has one row with every field blank, and ChybProtokol starts with no rows.
        const DbfFile header = DbfFile::open(tablePath(dir.path(), TableId::Zapisnica));
        QCOMPARE(header.rowCount(), 1);
        for (int f = 0; f < int(header.fields().size()); ++f)
            QVERIFY(text(header, 0, f).isEmpty());

        QCOMPARE(DbfFile::open(tablePath(dir.path(), TableId::ChybProtokol)).rowCount(), 0);
    }

    // The code lists hold the lines of their files, in order, byte for byte
    // (a cell longer than its field is cut to the width, as by the table store).
    void codeListsFromTheirFiles() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The summary reports how many rows each of the three lists received.
        const auto summary = layOutWorkdir(dir.path(), kSample, false);
        const std::tuple<TableId, const char *, int> lists[] = {
            {TableId::Kraje, "KRAJE05.TXT", summary.kraje},
            {TableId::Obce, "OBCE05.TXT", summary.obce},
            {TableId::Obvody, "OBVODY05.TXT", summary.obvody}};
        for (const auto &[id, name, reported] : lists) {
            // readCodelistFile is given the table's field count, which sets how many cells each
            // line must split into.
            const auto lines = zenta::exchange::readCodelistFile(QDir(kSample).filePath(name),
                                                                 int(zenta::store::schema(id).fields.size()));
            const DbfFile file = DbfFile::open(tablePath(dir.path(), id));
            QCOMPARE(file.rowCount(), int(lines.size()));
            QCOMPARE(reported, int(lines.size()));
            for (int r = 0; r < file.rowCount(); ++r)
                for (int f = 0; f < int(file.fields().size()); ++f)
                    QCOMPARE(text(file, r, f), lines[r].cells[f].left(file.fields()[f].width));
        }
        // The sample KRAJE05.TXT yields 8 regions.
        QCOMPARE(summary.kraje, 8);

        // The test municipality of the examples.
        const DbfFile obce = DbfFile::open(tablePath(dir.path(), TableId::Obce));
        // found makes sure the loop matched municipality 500 at least once, instead of passing
        // with no match.
        bool found = false;
        for (int r = 0; r < obce.rowCount(); ++r)
            if (text(obce, r, zenta::store::obce::OBEC) == "500") {
                found = true;
                QCOMPARE(text(obce, r, zenta::store::obce::OBVOD), QByteArray("101"));
                QCOMPARE(text(obce, r, zenta::store::obce::P_OKRSKOV), QByteArray("5"));
            }
        QVERIFY(found);
    }

    // The lists are copied under lower-case names; the layout must still find all three files and
    // read 8 regions.
    void codelistNamesMatchedWithoutCase() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lists = dir.filePath("lists");
        QDir().mkpath(lists);
        for (const char *name : {"KRAJE05.TXT", "OBCE05.TXT", "OBVODY05.TXT"})
            QVERIFY(QFile::copy(QDir(kSample).filePath(name),
                                QDir(lists).filePath(QString::fromLatin1(name).toLower())));
        const auto summary = layOutWorkdir(dir.filePath("work"), lists, false);
        QCOMPARE(summary.kraje, 8);
        QVERIFY(summary.obce > 0 && summary.obvody > 0);
    }

    // A .dbf in data, in any letter case, counts as an existing table and blocks a layout without
    // force; other files do not.
    void existingTablesRefusedWithoutForce_data() {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a delivered table") << QStringLiteral("sumtab01.dbf") << true;
        QTest::newRow("any table, any case") << QStringLiteral("OTHER.DBF") << true;
        QTest::newRow("not a table") << QStringLiteral("readme.txt") << false;
    }
    void existingTablesRefusedWithoutForce() {
        QFETCH(QString, existing);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QDir().mkpath(dir.filePath("data"));
        writeFile(dir.filePath("data/" + existing), "keep");
        const auto before = snapshot(dir.path());
        // The refusal must be a StoreError naming the file, and the directory must be byte for
        // byte as it was.
        if (refused) {
            try {
                layOutWorkdir(dir.path(), kSample, false);
                QFAIL("an existing table was not refused");
            } catch (const StoreError &error) {
                QVERIFY2(error.message().contains(existing), qPrintable(error.message()));
            }
            QCOMPARE(snapshot(dir.path()), before);
        } else {
            // A non-table file does not block the layout, which then goes on to write Stav.
            layOutWorkdir(dir.path(), kSample, false);
            QVERIFY(QFile::exists(tablePath(dir.path(), TableId::Stav)));
        }
    }

    void forceOverwritesTheTables() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Candidate 1 gets 77 votes so that the forced layout can be seen to reset them.
        layOutWorkdir(dir.path(), kSample, false);
        {
            DbfFile votes = DbfFile::open(tablePath(dir.path(), TableId::VotesA));
            votes.writeRow(0, {"1.", "77", "41.", "0", "81.", "0", "121.", "0", "F"});
        }
        // A second spelling of a table would shadow the new file for the
        // program, which looks table files up without regard to case.
        writeFile(dir.filePath("data/SUMTAB02.DBF"), "stale");
        // The full-size lists are used when present, otherwise the sample.
        const auto layOut = [&] {
            layOutWorkdir(dir.path(), QDir(kShared).exists() ? kShared : kSample, true);
        };
        layOut();
        // Field 1 of row 0 is candidate 1's vote field, back to "0" after the forced layout.
        QCOMPARE(text(DbfFile::open(tablePath(dir.path(), TableId::VotesA)), 0, 1), QByteArray("0"));
        QVERIFY(!QDir(dir.filePath("data")).entryList().contains("SUMTAB02.DBF"));
        // The stale upper-case file must be removed rather than left beside the new one, which
        // keeps the count at 12.
        QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files).size(), qsizetype(12));
    }

    // A bad line in any of the three files stops the layout before anything
    // is written, whether the directory is new or already laid out.
    void badCodelistLeavesDirectoryAsItWas_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("laidOut");
        for (bool laidOut : {false, true}) {
            const char *state = laidOut ? "laid out" : "new";
            QTest::addRow("KRAJE05 line 1, %s", state) << QStringLiteral("KRAJE05.TXT") << 1 << laidOut;
            QTest::addRow("OBCE05 line 17, %s", state) << QStringLiteral("OBCE05.TXT") << 17 << laidOut;
            QTest::addRow("OBVODY05 last line, %s", state) << QStringLiteral("OBVODY05.TXT") << 11 << laidOut;
        }
    }
    void badCodelistLeavesDirectoryAsItWas() {
        QFETCH(QString, file);
        QFETCH(int, line);
        QFETCH(bool, laidOut);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lists = dir.filePath("lists");
        copySample(lists);
        const QString work = dir.filePath("work");
        QDir().mkpath(work);
        // In the laid-out case, a good layout runs before the list is damaged, so the failing
        // forced run must leave existing tables in place.
        if (laidOut)
            layOutWorkdir(work, lists, false);

        // Drop the last closed cell of the chosen line.
        QFile source(QDir(lists).filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = source.readAll().split('\n');
        source.close();
        QVERIFY(line <= lines.size());
        QByteArray &bad = lines[line - 1];
        // The cells are counted before the cut, so the expected message reports cells - 1 found
        // where cells are expected.
        const int cells = int(zenta::exchange::splitCells(bad).size());
        // The inner lastIndexOf finds the last '|' and the outer one finds the '|' before it;
        // everything after that bar is cut, so "a|b|c|" becomes "a|b|", one cell fewer.
        bad.truncate(bad.lastIndexOf('|', bad.lastIndexOf('|') - 1) + 1);
        writeFile(source.fileName(), lines.join('\n'));

        // The snapshot is taken after any first layout, so it includes the tables that must
        // survive.
        const auto before = snapshot(work);
        try {
            // --force is passed so that the damaged line is the only reason left for refusing.
            layOutWorkdir(work, lists, true);
            QFAIL("a bad code-list line was not refused");
        } catch (const StoreError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Súbor %1, riadok %2: počet buniek je %3, očakáva sa %4.")
                         .arg(file)
                         .arg(line)
                         .arg(cells - 1)
                         .arg(cells));
        }
        QCOMPARE(snapshot(work), before);
    }

    // Without OBVODY05.TXT the layout must throw a StoreError that names the file.
    void missingCodelistFileLeavesNothing() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lists = dir.filePath("lists");
        copySample(lists);
        QVERIFY(QFile::remove(QDir(lists).filePath("OBVODY05.TXT")));
        const QString work = dir.filePath("work");
        try {
            layOutWorkdir(work, lists, false);
            QFAIL("a missing code-list file was not reported");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains("OBVODY05.TXT"), qPrintable(error.message()));
        }
        // The failed layout must not even create the working directory.
        QVERIFY(!QFileInfo::exists(work));
    }

    void fullSizeCodeLists() {
        if (!QFileInfo(QDir(kShared).filePath("OBCE05.TXT")).isFile())
            QSKIP("the full-size code lists are not present");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Row counts of the full-size lists; the slot is skipped when they are absent.
        const auto summary = layOutWorkdir(dir.path(), kShared, false);
        QCOMPARE(DbfFile::open(tablePath(dir.path(), TableId::Obce)).rowCount(), 2926);
        QCOMPARE(DbfFile::open(tablePath(dir.path(), TableId::Obvody)).rowCount(), 79);
        QCOMPARE(DbfFile::open(tablePath(dir.path(), TableId::Kraje)).rowCount(), 8);
        QCOMPARE(summary.obce, 2926);
    }

    // Every operation of the file layer fails in turn (a full disk), until
    // one run passes: the directory stays exactly as it was and no
    // temporary folder is left; the passing run keeps the user's own files.
    void failedWriteLeavesDirectoryAsItWas_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("laid out, --force") << QStringLiteral("laid out");
        QTest::newRow("empty folder") << QStringLiteral("empty");
        QTest::newRow("new folder") << QStringLiteral("new");
    }
    // Each pass n builds a fresh parent directory and makes the n-th call of the fault hook return
    // ENOSPC. If the layout performs K file operations, passes 1 to K fail and must leave the
    // parent as before; pass K+1 sees only K calls, so seen < n and the loop ends.
    void failedWriteLeavesDirectoryAsItWas() {
        QFETCH(QString, state);
        int failures = 0;
        for (int n = 1;; ++n) {
            QTemporaryDir parent;
            QVERIFY(parent.isValid());
            const QString work = parent.filePath("work");
            // prepare runs before the hook is installed, so its own layout is never failed or
            // counted.
            prepare(work, state);
            const auto before = snapshot(parent.path());

            int seen = 0;
            // seen counts every file-layer operation in this pass; only the n-th gets ENOSPC, and
            // all the others succeed.
            zenta::store::fileio::setFaultHook([&seen, n](Operation, const QString &) {
                return ++seen == n ? ENOSPC : 0;
            });
            QString error;
            zenta::exchange::WorkdirSummary summary;
            try {
                summary = layOutWorkdir(work, kSample, true);
            } catch (const StoreError &e) {
                error = e.message();
            }
            // The hook is cleared before any check, so a failing QVERIFY, which returns from the
            // slot, cannot leave faults active for later tests.
            zenta::store::fileio::setFaultHook({});

            if (!error.isEmpty()) {
                ++failures;
                // The error must carry the system text for ENOSPC, and the parent, staging folders
                // included, must be unchanged.
                QVERIFY2(error.contains(zenta::store::fileio::systemError(ENOSPC)), qPrintable(error));
                QVERIFY2(snapshot(parent.path()) == before,
                         qPrintable(QStringLiteral("operation %1 (%2) changed the directory").arg(n).arg(error)));
                continue;
            }
            // Only the removal of the old folder may fail after the new one
            // took its place; it is reported and left for the user.
            QVERIFY(summary.leftOver.isEmpty() || seen >= n);
            // The only staging folder allowed is the one leftOver names.
            QCOMPARE(stagingFolders(work), summary.leftOver.isEmpty() ? QStringList()
                                                                      : QStringList{QFileInfo(summary.leftOver).fileName()});
            QCOMPARE(zenta::store::checkTables(work), QStringList());
            // --force replaced VotesA in every state, so in the laid-out state candidate 1's 77
            // votes are gone.
            QCOMPARE(text(DbfFile::open(tablePath(work, TableId::VotesA)), 0, 1), QByteArray("0"));
            if (state == u"laid out") {
                QFile kept(work + "/data/poznamky.txt");
                QVERIFY(kept.open(QIODevice::ReadOnly));
                QCOMPARE(QString::fromUtf8(kept.readAll()), QStringLiteral("moje poznámky"));
                QVERIFY(QFileInfo(work + "/data/archiv/stare.dbf").isFile());
            }
            if (seen < n)
                break;  // the hook was not reached: every operation has failed once
        }
        // More than 48 passes must have failed, so the layout was interrupted at least that many
        // times.
        QVERIFY2(failures > 12 * 4, qPrintable(QString::number(failures)));
    }

    // The real tool on a file system that is full or nearly so.
    void commandLineToolOnFullFileSystem_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("leave");
        QTest::newRow("laid out, no byte free") << QStringLiteral("laid out") << 0;
        QTest::newRow("laid out, 8 KB free") << QStringLiteral("laid out") << 8192;
        QTest::newRow("laid out, 40 KB free") << QStringLiteral("laid out") << 40960;
        QTest::newRow("new folder, 8 KB free") << QStringLiteral("new") << 8192;
    }
    void commandLineToolOnFullFileSystem() {
        QFETCH(QString, state);
        QFETCH(int, leave);
        const QString tool = qEnvironmentVariable("ZENTA_WORKDIR_BIN");
        if (tool.isEmpty() || !QFileInfo(tool).isExecutable())
            QSKIP("ZENTA_WORKDIR_BIN does not name the built tool");
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        // A 512 KB tmpfs lets the real tool run into a genuinely full disk instead of the hook.
        SmallFileSystem fs("512k");
        if (!fs.mounted)
            QSKIP(qPrintable("no tmpfs here: " + fs.failure));
        const QString work = fs.path() + "/work";
        prepare(work, state);
        // The full-size municipality list alone needs about 230 KB.
        const QString lists = QDir(kShared).exists() ? kShared : kSample;
        // Fills the file system until about leave bytes are free, going by the row names; the
        // snapshot taken next includes the filler.
        fs.fill(leave);
        const auto before = snapshot(fs.path());

        QProcess process;
        // Runs the built tool as a separate process, forcing a layout over the prepared state.
        process.start(tool, {work, "--force", "--codelists", lists});
        QVERIFY(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The tool must exit normally with code 1, report ENOSPC on stderr and leave the file
        // system as it was.
        QVERIFY2(process.exitCode() == 1, qPrintable(err));
        QVERIFY2(err.contains(zenta::store::fileio::systemError(ENOSPC)), qPrintable(err));
        QCOMPARE(snapshot(fs.path()), before);
        QVERIFY(stagingFolders(work).isEmpty());
    }

    // The command-line tool: exit status, and its message on the right stream.
    void commandLineTool() {
        const QString tool = qEnvironmentVariable("ZENTA_WORKDIR_BIN");
        if (tool.isEmpty() || !QFileInfo(tool).isExecutable())
            QSKIP("ZENTA_WORKDIR_BIN does not name the built tool");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Runs the tool and checks its exit code and that each stream contains the expected text;
        // an empty expected text matches any output.
        const auto run = [&](const QStringList &args, int expectedCode, const QString &out,
                             const QString &err) {
            QProcess process;
            process.start(tool, args);
            QVERIFY(process.waitForFinished(60000));
            const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
            const QString stdErr = QString::fromUtf8(process.readAllStandardError());
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() == expectedCode, qPrintable(stdOut + stdErr));
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        };
        // A first layout prints a message containing "pripravený" and creates VotesIV.
        run({dir.path()}, 0, QStringLiteral("pripravený"), QString());
        QVERIFY(QFile::exists(tablePath(dir.path(), TableId::VotesIV)));
        // The same directory without --force is refused with exit 1, and stderr mentions --force.
        run({dir.path()}, 1, QString(), QStringLiteral("--force"));
        // A code-list folder that does not exist is named in the error.
        run({dir.path(), "--force", "--codelists", dir.filePath("none")}, 1, QString(), dir.filePath("none"));
        // With --force the layout runs again and its output reports "8 krajov".
        run({dir.path(), "--force"}, 0, QStringLiteral("8 krajov"), QString());
        // With no arguments at all the tool exits with 1 and the message for a missing working
        // directory.
        run({}, 1, QString(), QStringLiteral("Chýba pracovný adresár."));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, without a GUI, before running the slots.
QTEST_GUILESS_MAIN(TestWorkdirLayout)
#include "test_workdir_layout.moc"
