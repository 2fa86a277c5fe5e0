// The start-up check: missing table files are reported in the fixed order,
// followed by the final message, and the program does not go on; a table
// that is damaged, has another shape than its definition or cannot be
// written ends it with only its own message naming the file and what is
// wrong, and every file is left as it was.
#include "store/dbf_file.h"
#include "store/file_io.h"
#include "store/schema.h"
#include "store/startup_check.h"
#include "support/window_fixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace zenta;
using namespace zenta::test;
using store::DbfFile;
using store::FieldDef;
using store::FieldType;
using store::TableId;

namespace {
// Builds the message expected for a missing working table. The name is inserted exactly as passed,
// so callers spell it the way the check reports it, e.g. "sumtab02.DBF" for the lower-case file on
// disk.
QString workingMessage(const char *file) {
    return QStringLiteral("Neexistuje databaza    %1  je to pracovna tabuľka programu").arg(QLatin1String(file));
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates before writing, and throws if the file cannot be opened or fewer bytes than given are
// written.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test table");
}

// Every file below `dir` with a hash of its bytes: "nothing written".
QMap<QString, QByteArray> snapshot(const QString &dir) {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are paths relative to `dir`, and values are SHA-1 hashes of the contents. Two
        // snapshots differ whenever a file was added, removed or changed.
        files.insert(QDir(dir).relativeFilePath(path),
                     QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1));
    }
    return files;
}

// --- damaging a delivered table --------------------------------------------

using Rows = std::vector<std::vector<QByteArray>>;

// Copies the undecoded bytes of every field of every row, so a rewrite keeps each value byte for
// byte.
Rows rawRows(const DbfFile &file) {
    Rows rows;
    for (int r = 0; r < file.rowCount(); ++r) {
        std::vector<QByteArray> row;
        for (int f = 0; f < int(file.fields().size()); ++f)
            row.push_back(file.raw(r, f));
        rows.push_back(row);
    }
    return rows;
}

// Writes the table again with other fields or rows, as another program might.
void rewrite(const QString &path, const std::function<void(std::vector<FieldDef> &, Rows &)> &change) {
    std::vector<FieldDef> fields;
    Rows rows;
    {
        // The opened file lives only in this block, so it is gone before `create` writes to the
        // same path.
        const DbfFile file = DbfFile::open(path);
        fields = file.fields();
        rows = rawRows(file);
    }
    // The change works on copies. `create` then writes the whole table from them, so the row
    // count, the field descriptors and the record length in the header all agree with the new
    // shape.
    change(fields, rows);
    DbfFile::create(path, fields, rows);
}

// Replaces `bytes.size()` bytes starting at `at` and writes the image back. Nothing else in the
// file is adjusted, so the header may no longer match its records.
void patch(const QString &path, qsizetype at, const QByteArray &bytes) {
    QByteArray image = readBytes(path);
    image.replace(at, bytes.size(), bytes);
    writeBytes(path, image);
}

// Little-endian, as in the dBase header: 10 becomes the bytes 0A 00 00 00.
QByteArray le32(quint32 v) {
    const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    return QByteArray(bytes, 4);
}

// Reads the 16-bit little-endian value at bytes 8 and 9 of the header. For example, 0x41 and 0x01
// give 65 + 256 = 321. The file must have at least 10 bytes.
int headerLength(const QString &path) {
    const QByteArray b = readBytes(path);
    return quint8(b[8]) | quint8(b[9]) << 8;
}
// Reads the 16-bit little-endian value at bytes 10 and 11, the length of one record.
int recordLength(const QString &path) {
    const QByteArray b = readBytes(path);
    return quint8(b[10]) | quint8(b[11]) << 8;
}

// One data row of tableOfAnotherShapeEndsStartup. `name` is the row's tag, and `apply` changes the
// fresh working copy before the check runs.
struct Damage {
    const char *name;
    std::function<void(const Workdir &)> apply;
    // Each refused file (as named in the data folder) with what the message
    // says after the file's path.
    std::vector<std::pair<QString, QString>> refused;
};

// Common start of every shape refusal. The truncated-table case does not use it, because that is
// reported as damage rather than as a wrong shape.
const QString kShape = QStringLiteral("nemá tvar, aký program očakáva: ");

// Built once on first use. The _data slot and the test function therefore index the same vector,
// and a row carries only its index.
const std::vector<Damage> &damages() {
    static const std::vector<Damage> all = {
        {"vote table counts 10 of its 40 rows",
         [](const Workdir &wd) { patch(wd.file("data/sumtab01.dbf"), 4, le32(10)); },
         {{"sumtab01.dbf", kShape + "počet riadkov je 10, má byť 40."}}},
        {"vote table counts no row",
         [](const Workdir &wd) { patch(wd.file("data/sumtab01.dbf"), 4, le32(0)); },
         {{"sumtab01.dbf", kShape + "počet riadkov je 0, má byť 40."}}},
        {"row of candidate 4 marked deleted",
         [](const Workdir &wd) {
             const QString p = wd.file("data/sumtab01.dbf");
             // Records are numbered from 1 and each begins with its deletion flag. The flag of
             // record 4 therefore sits at headerLength + 3 × recordLength, and writing '*' there
             // marks that row deleted.
             patch(p, headerLength(p) + 3 * recordLength(p), "*");
         },
         {{"sumtab01.dbf", kShape + "počet riadkov je 39, má byť 40; záznam č. 4 je označený ako zmazaný."}}},
        {"Part IV with 5 of 8 rows",
         [](const Workdir &wd) { rewrite(wd.file("data/sumtab03.dbf"), [](auto &, Rows &r) { r.resize(5); }); },
         {{"sumtab03.dbf", kShape + "počet riadkov je 5, má byť 8."}}},
        {"III.A with 42 rows",
         [](const Workdir &wd) {
             // Appends copies of the first two rows, so 40 + 2 = 42 rows.
             rewrite(wd.file("data/sumtab01.dbf"), [](auto &, Rows &r) { r.push_back(r[0]), r.push_back(r[1]); });
         },
         {{"sumtab01.dbf", kShape + "počet riadkov je 42, má byť 40."}}},
        {"vote field of another type",
         [](const Workdir &wd) {
             // f[1] is the second field and is reported as field 2. Only its type changes, from C
             // to N; its width stays 6.
             rewrite(wd.file("data/sumtab02.dbf"), [](auto &f, Rows &) { f[1].type = FieldType::Numeric; });
         },
         {{"sumtab02.dbf", kShape + "pole č. 2 je POCET_HL1 N(6), má byť POCET_HL1 C(6)."}}},
        {"code-list field of another width",
         [](const Workdir &wd) { rewrite(wd.file("data/obce05.dbf"), [](auto &f, Rows &) { f[2].width = 40; }); },
         {{"obce05.dbf", kShape + "pole č. 3 je NOBEC C(40), má byť NOBEC C(50)."}}},
        {"duplicate field names",
         [](const Workdir &wd) {
             // Gives the second field the first field's name. The expected message reports only
             // that field 2 differs, not the duplicate as such.
             rewrite(wd.file("data/sumtab00.dbf"), [](auto &f, Rows &) { f[1].name = QStringLiteral("VOL_OBV"); });
         },
         {{"sumtab00.dbf", kShape + "pole č. 2 je VOL_OBV C(6), má byť OBEC C(6)."}}},
        {"another table's schema",
         [](const Workdir &wd) {
             // QFile::copy does not overwrite an existing file, so the target is removed first.
             QFile::remove(wd.file("data/sumtab01.dbf"));
             // The state table's schema under the vote table's name. One message lists the first
             // field, the field count and the row count, joined by semicolons.
             QFile::copy(wd.file("data/sumtab00.dbf"), wd.path() + "/data/sumtab01.dbf");
         },
         {{"sumtab01.dbf", kShape + "pole č. 1 je VOL_OBV C(3), má byť CISLO_K1 C(4); počet polí je 20, má byť 9; "
                                    "počet riadkov je 1, má byť 40."}}},
        {"a field missing at the end",
         [](const Workdir &wd) { rewrite(wd.file("data/chybovy_protokol.dbf"), [](auto &f, Rows &) { f.pop_back(); }); },
         {{"chybovy_protokol.dbf", kShape + "počet polí je 1, má byť 2."}}},
        {"state table with two rows",
         [](const Workdir &wd) {
             // The state table may hold at most one row; emptyListsAndEmptySingleRowTablesStart
             // shows that zero rows are accepted.
             rewrite(wd.file("data/sumtab00.dbf"), [](auto &, Rows &r) { r.push_back(r[0]); });
         },
         {{"sumtab00.dbf", kShape + "počet riadkov je 2, môže byť najviac 1."}}},
        {"record header's row marked deleted",
         [](const Workdir &wd) {
             const QString p = wd.file("data/zapisnica.dbf");
             // The first record starts right after the header, so its deletion flag is at offset
             // headerLength.
             patch(p, headerLength(p), "*");
         },
         {{"zapisnica.dbf", kShape + "záznam č. 1 je označený ako zmazaný."}}},
        {"version byte of a table with a memo file",
         [](const Workdir &wd) { patch(wd.file("data/kraje05.dbf"), 0, "\x83"); },
         {{"kraje05.dbf", kShape + "neznáma verzia tabuľky dBase (0x83, program pozná 0x03)."}}},
        {"print table truncated",
         [](const Workdir &wd) {
             const QString p = wd.file("data/IIIA.dbf");
             // Cuts 200 bytes from the end while the header still counts all rows. The message
             // reports damage, which is why it has no kShape prefix.
             writeBytes(p, readBytes(p).chopped(200));
         },
         {{"IIIA.dbf", "je poškodený alebo nie je tabuľkou dBase: počet záznamov presahuje koniec súboru."}}},
        {"print table with 39 rows, and Part IV with 9",
         [](const Workdir &wd) {
             // Two damaged files in one run: the expected list shows both refused, IIIB.dbf first,
             // so the check reports every such file rather than stopping at the first.
             rewrite(wd.file("data/IIIB.dbf"), [](auto &, Rows &r) { r.pop_back(); });
             rewrite(wd.file("data/sumtab03.dbf"), [](auto &, Rows &r) { r.push_back(r[0]); });
         },
         {{"IIIB.dbf", kShape + "počet riadkov je 39, má byť 40."},
          {"sumtab03.dbf", kShape + "počet riadkov je 9, má byť 8."}}},
    };
    return all;
}

// --- running as a user without write permission -----------------------------

// The calling thread's file access checked as for the user `nobody`: on
// Linux a file-system user id other than 0 drops root's right to override
// permissions until it is set back.
class FileAccessAsNobody {
public:
    // Falls back to the id 65534 for both user and group when the password database has no entry
    // named nobody.
    FileAccessAsNobody() {
        const passwd *pw = ::getpwnam("nobody");
        m_uid = pw ? pw->pw_uid : 65534;
        m_gid = pw ? pw->pw_gid : 65534;
    }
    ~FileAccessAsNobody() { end(); }
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    // Only file-system ids change here; the effective ids stay root's.
    void begin() {
        ::setfsgid(m_gid);
        ::setfsuid(m_uid);
        m_active = true;
    }
    // Does nothing unless begin() ran, so calling it twice is harmless. Because the destructor
    // calls it, a QVERIFY or QSKIP that returns early still restores root's access.
    void end() {
        if (m_active) {
            ::setfsuid(0);
            ::setfsgid(0);
            m_active = false;
        }
    }

private:
    uid_t m_uid;
    gid_t m_gid;
    bool m_active = false;
};

// Changes the folder itself first, then every entry below it, hidden ones included. It throws on
// the first chown that fails.
void chownTree(const QString &dir, uid_t uid, gid_t gid) {
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (::chown(QFile::encodeName(dir).constData(), uid, gid) != 0)
        throw std::runtime_error("chown failed");
    while (it.hasNext())
        if (::chown(QFile::encodeName(it.next()).constData(), uid, gid) != 0)
            throw std::runtime_error("chown failed");
}

// A read-only bind mount of a folder over itself, removed at the end.
struct ReadOnlyMount {
    QString path;
    bool mounted = false;
    QString failure;
    // A bind mount does not take the read-only flag at once, so the folder is bound first and then
    // remounted read-only. `failure` records whichever step failed. `mounted` is set after the
    // first step, so the destructor removes the bind even if the remount fails.
    explicit ReadOnlyMount(const QString &folder) : path(folder) {
        const QByteArray p = QFile::encodeName(folder);
        if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0) {
            failure = QStringLiteral("bind mount: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        mounted = true;
        if (::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            failure = QStringLiteral("read-only remount: %1").arg(QString::fromLocal8Bit(strerror(errno)));
    }
    ~ReadOnlyMount() {
        // MNT_DETACH detaches the mount even if a file below it is still in use.
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
};

} // namespace

// Each *_data slot supplies rows for the test slot of the same name. Every test builds its own
// Workdir, and constructing FormT10 runs the start-up check.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void missingFiles_data();
    void missingFiles();
    void damagedTableEndsWithItsName_data();
    void damagedTableEndsWithItsName();
    void tableOfAnotherShapeEndsStartup_data();
    void tableOfAnotherShapeEndsStartup();
    void emptyListsAndEmptySingleRowTablesStart();
    void tableThatCannotBeWrittenEndsStartup_data();
    void tableThatCannotBeWrittenEndsStartup();
    void upperCaseNamesFindLowerCaseFiles();
    void emptyStateTableRestoresEmptyTexts();
};

void StartupTest::missingFiles_data() {
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<QStringList>("messages");
    const QString end = QStringLiteral("Niektoré databázy chýbajú     KONČÍM!!!");

    // With nothing missing there are no messages, and the start-up succeeds.
    QTest::newRow("nothing missing") << QStringList{} << QStringList{};
    QTest::newRow("sumtab02") << QStringList{"data/sumtab02.dbf"} << QStringList{workingMessage("sumtab02.DBF"), end};
    // A missing print table gets no message of its own, only the final one.
    QTest::newRow("print table IV") << QStringList{"data/IV.dbf"} << QStringList{end};
    // Removes every table of the schema list, with backslashes in their paths turned into slashes.
    // The expected messages come in the check's fixed order and spelling, whatever the order of
    // removal.
    QStringList all;
    for (const auto &s : store::schemas())
        all << QString(s.path).replace(u'\\', u'/');
    QTest::newRow("everything") << all
                                << QStringList{"Neexistuje databaza    zapisnica.dbf",
                                               "Neexistuje databaza    chybovy_protokol.dbf",
                                               "Neexistuje databaza    KRAJE05.DBF",
                                               "Neexistuje databaza    OBCE05.DBF",
                                               "Neexistuje databaza    OBVODY05.DBF",
                                               workingMessage("sumtab00.DBF"),
                                               workingMessage("sumtab01.DBF"),
                                               workingMessage("sumtab02.DBF"),
                                               workingMessage("sumtab03.DBF"),
                                               end};
}

void StartupTest::missingFiles() {
    QFETCH(QStringList, remove);
    QFETCH(QStringList, messages);
    Workdir wd;
    for (const QString &file : remove)
        QVERIFY(wd.remove(file));
    RecordingUiService ui;
    // Constructing the form runs the start-up check, which reports through `ui`.
    FormT10 form(ui, wd.path());
    QCOMPARE(ui.texts(), messages);
    // Reports of missing files are information messages, not errors.
    for (const auto &m : ui.messages)
        QCOMPARE(m.kind, MessageKind::Information);
    // The start-up succeeds exactly when nothing was reported.
    QCOMPARE(form.startupSucceeded(), messages.isEmpty());
    if (!messages.isEmpty())  // nothing was opened
        QVERIFY(!form.table(store::TableId::Zapisnica).isOpen());
}

void StartupTest::damagedTableEndsWithItsName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("keep");  // bytes kept of the file; negative: cut that many from its end
    // Keeps the header but cuts 200 bytes of records.
    QTest::newRow("record count beyond the end") << "data/sumtab01.dbf" << -200;
    // 20 bytes is shorter than the fixed 32-byte dBase header.
    QTest::newRow("header cut short") << "data/obce05.dbf" << 20;
    QTest::newRow("state table emptied to nothing") << "data/sumtab00.dbf" << 0;
}

void StartupTest::damagedTableEndsWithItsName() {
    QFETCH(QString, file);
    QFETCH(int, keep);
    Workdir wd;
    QFile f(wd.file(file));
    QVERIFY(f.open(QIODevice::ReadWrite));
    // A negative `keep` cuts from the end: size + keep. Otherwise the file is cut to `keep` bytes.
    QVERIFY(f.resize(keep < 0 ? f.size() + keep : keep));
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The damaged bytes are kept to confirm, after the check, that nothing rewrote the file.
    const QByteArray damaged = f.readAll();
    f.close();

    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QVERIFY(!form.startupSucceeded());
    // Only the store's message, which names the file and what is wrong;
    // the file is there, so nothing says a table is missing.
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].kind, MessageKind::Error);
    // The part after the first slash, e.g. "data/obce05.dbf" gives "obce05.dbf".
    const QString name = file.mid(file.indexOf(u'/') + 1);
    QVERIFY2(ui.messages[0].text.contains(name), qPrintable(ui.messages[0].text));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged);
}

void StartupTest::tableOfAnotherShapeEndsStartup_data() {
    QTest::addColumn<int>("damage");
    // The row tag is the damage's name; the value is its index into damages().
    for (size_t i = 0; i < damages().size(); ++i)
        QTest::newRow(damages()[i].name) << int(i);
}

void StartupTest::tableOfAnotherShapeEndsStartup() {
    QFETCH(int, damage);
    const Damage &d = damages()[size_t(damage)];
    Workdir wd;
    d.apply(wd);
    // The snapshot is taken after the damage, so only what the check writes can change it.
    const auto before = snapshot(wd.path());

    RecordingUiService ui;
    {
        // The form lives only in this block, so anything written while it is destroyed still shows
        // in the snapshot taken later.
        FormT10 form(ui, wd.path());
        QVERIFY(!form.startupSucceeded());
        QVERIFY(!form.table(TableId::Stav).isOpen());
    }
    QStringList expected;
    for (const auto &[file, says] : d.refused)
        expected << QStringLiteral("Súbor %1 %2").arg(wd.path() + "/data/" + file, says);
    // Only the refusals: the files are there, so nothing says a table is missing.
    QCOMPARE(ui.texts(), expected);
    for (const auto &m : ui.messages)
        QCOMPARE(m.kind, MessageKind::Error);
    // Nothing repaired, nothing rewritten.
    QCOMPARE(snapshot(wd.path()), before);
}

// A code list may be emptied by its import, and the state table and the
// record header get their row from the first store.
void StartupTest::emptyListsAndEmptySingleRowTablesStart() {
    Workdir wd;
    for (TableId id : {TableId::Obce, TableId::Stav, TableId::Zapisnica, TableId::ChybProtokol}) {
        // Each table is emptied and goes out of scope before the next one and before the form
        // opens them.
        store::Table table("t", store::schema(id).path, wd.path());
        table.empty();
    }
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    // On failure, all reported texts are printed.
    QVERIFY2(form.startupSucceeded(), qPrintable(ui.texts().join(u'\n')));
    QVERIFY(ui.texts().isEmpty());
}

void StartupTest::tableThatCannotBeWrittenEndsStartup_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("state table without write permission") << "file";
    QTest::newRow("folder of the tables without write permission") << "folder";
    QTest::newRow("folder mounted read-only") << "mount";
}

void StartupTest::tableThatCannotBeWrittenEndsStartup() {
    QFETCH(QString, how);
    // As root, permissions do not stop writing, so the "file" and "folder" rows take away root's
    // rights through FileAccessAsNobody instead.
    const bool root = ::geteuid() == 0;
    Workdir wd;
    const QString data = wd.path() + "/data";
    const QString stav = data + "/sumtab00.dbf";
    FileAccessAsNobody nobody;
    std::unique_ptr<ReadOnlyMount> mount;
    QStringList expected;

    if (how == u"mount") {
        if (!root)
            QSKIP("a read-only bind mount needs root");
        mount = std::make_unique<ReadOnlyMount>(data);
        if (!mount->failure.isEmpty())
            QSKIP(qPrintable("no read-only bind mount here: " + mount->failure));
        // With the whole folder read-only, every table in the check's order is reported, each by
        // its checked path and the EROFS text.
        for (TableId id : store::startupCheckOrder())
            expected << QStringLiteral("Súbor %1 sa nedá otvoriť na zápis: %2")
                            .arg(wd.file(store::schema(id).checkedPath), store::fileio::systemError(EROFS));
    } else {
        // Root may write anything: the program runs as `nobody` instead,
        // owner of everything but what it must not write.
        if (root)
            chownTree(wd.path(), nobody.uid(), nobody.gid());
        if (how == u"file") {
            // Read permission only, for everyone. A single message is expected, naming the state
            // table with the EACCES text.
            QVERIFY(QFile::setPermissions(stav, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            expected << QStringLiteral("Súbor %1 sa nedá otvoriť na zápis: %2")
                            .arg(stav, store::fileio::systemError(EACCES));
        } else {
            // As root, the data folder goes back to root, so nobody cannot write in it. Otherwise
            // the owner keeps only read and search permission.
            if (root)
                QCOMPARE(::chown(QFile::encodeName(data).constData(), 0, 0), 0);
            else
                QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
            expected << QStringLiteral("Do priečinka %1 sa nedá zapisovať: %2")
                            .arg(data, store::fileio::systemError(EACCES));
        }
    }
    // Taken after all preparation, so only the program's writes can make the final comparison
    // differ.
    const auto before = snapshot(wd.path());

    RecordingUiService ui;
    {
        if (root && how != u"mount") {
            // Probes the file or the folder as nobody. If a write opens anyway, the system ignores
            // the file-system id, and the test is skipped.
            nobody.begin();
            // The check of the test itself: as `nobody` the state table is
            // no longer writable.
            const int fd = ::open(QFile::encodeName(how == u"file" ? stav : data + "/probe").constData(),
                                  O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) {
                ::close(fd);
                nobody.end();
                QSKIP("file access as another user does not drop root's rights here");
            }
        }
        // The check runs while file access counts as nobody. Root's access is restored before any
        // verification can return early.
        FormT10 form(ui, wd.path());
        nobody.end();
        QVERIFY(!form.startupSucceeded());
    }
    QCOMPARE(ui.texts(), expected);
    QCOMPARE(snapshot(wd.path()), before);
    // Gives the owner write permission on the data folder again.
    if (!root && how == u"folder")
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void StartupTest::upperCaseNamesFindLowerCaseFiles() {
    Workdir wd;
    // The check asks for data\KRAJE05.DBF; the file on disk is data/kraje05.dbf.
    QVERIFY(QFile::exists(wd.path() + "/data/kraje05.dbf"));
    QVERIFY(!QFile::exists(wd.path() + "/data/KRAJE05.DBF"));
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    // The check finds each file whatever the case of its name, without reporting anything.
    QVERIFY(form.startupSucceeded());
    QVERIFY(ui.texts().isEmpty());
}

void StartupTest::emptyStateTableRestoresEmptyTexts() {
    Workdir wd;
    {
        // The state table is emptied and out of scope before the form opens it. With no row, the
        // bound controls must show empty text.
        store::Table stav("stav", store::schema(store::TableId::Stav).path, wd.path());
        stav.empty();
    }
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QVERIFY(form.startupSucceeded());
    QCOMPARE(WindowFixture::find<QLineEdit>(&form, "MaskEdit1")->text(), QString());
    QCOMPARE(WindowFixture::find<QLabel>(&form, "Label6")->text(), QString());
    QCOMPARE(WindowFixture::find<QLineEdit>(&form, "Edit10")->text(), QString());
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
