// Our table files against independent dBase implementations: Debian's
// python3-dbf and GDAL read what we write, and we read what they write.

#include "common/cp1250.h"
#include "store/dbf_file.h"
#include "store/table.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace zenta;
using namespace zenta::store;

namespace {

// The python3-dbf tests use only this interpreter; pythonDbfPresent skips them when it is missing
// or cannot import dbf.
const QString kPython = QStringLiteral("/usr/bin/python3");
// Passed as text into every tool and compared back, so any letter lost or changed in the cp1250
// round trip fails a comparison.
const QString kAllLetters = QStringLiteral("ÁáÄäČčĎďÉéÍíĹĺĽľŇňÓóÔôŔŕŠšŤťÚúÝýŽž");

// Outcome of one child process: ok only for a normal exit with code 0; error holds a message ready
// for QVERIFY2.
struct Run {
    bool ok = false;
    QByteArray out;
    QString error;
};

Run run(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Python's UTF-8 mode makes the script decode argv and print its JSON as UTF-8, which is how
    // kAllLetters goes in and how the output is parsed back.
    env.insert(QStringLiteral("PYTHONUTF8"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start();
    Run r;
    // Waits up to 120000 ms (two minutes); a hung tool is killed and reaped before the message is
    // returned.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.error = program + QStringLiteral(" did not finish: ") + p.errorString();
        return r;
    }
    r.out = p.readAllStandardOutput();
    // A crash or any nonzero exit counts as failure, and then standard error becomes the message.
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!r.ok)
        r.error = program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
    return r;
}

bool pythonDbfPresent() {
    // Both checks are needed, since the interpreter can exist without the dbf module.
    return QFileInfo(kPython).isExecutable() && run(kPython, {QStringLiteral("-c"), QStringLiteral("import dbf")}).ok;
}

// Our written table: a leading blank, every Slovak letter, an empty field,
// and the three states of the logical field.
const std::vector<FieldDef> kFields = {
    {QStringLiteral("NAZOV"), FieldType::Character, 40},
    {QStringLiteral("POCET"), FieldType::Character, 6},
    {QStringLiteral("PALATNE"), FieldType::Logical, 1},
};
struct Row {
    QString nazov, pocet;
    QByteArray palatne;
};
const QList<Row> kRows = {
    {QStringLiteral("Ľubomír Šťastný"), QStringLiteral("12"), "T"},
    {QStringLiteral("  Žilina"), QStringLiteral("0"), "F"},
    {kAllLetters, QString(), "?"},
};

// Texts are encoded to cp1250 here, while the logical byte is written as it stands.
void writeOurTable(const QString &path) {
    std::vector<std::vector<QByteArray>> rows;
    for (const Row &r : kRows)
        rows.push_back({cp1250::encode(r.nazov), cp1250::encode(r.pocet), r.palatne});
    DbfFile::create(path, kFields, rows);
}

// Walks from first() to eof(), so it leaves the cursor past the last row; callers reposition
// before reading again.
QStringList columnOf(Table &t, int field) {
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.text(field);
    return out;
}

} // namespace

// All tests share m_dir and write under distinct names or subfolders, so they never read each
// other's files.
class DbfInteropTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void pythonDbfReadsOurFile() {
        if (!pythonDbfPresent())
            QSKIP("python3-dbf is not installed (apt-get install python3-dbf)");
        const QString path = m_dir.filePath(QStringLiteral("nase.dbf"));
        writeOurTable(path);

        // The script trims the padding blanks dbf keeps on character fields and prints code page,
        // structure and rows as one JSON object.
        const QString script = QStringLiteral(R"(
import dbf, json, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
rows = [[r.nazov.rstrip(), r.pocet.rstrip(), r.palatne] for r in t]
print(json.dumps({"codepage": t.codepage.name, "structure": t.structure(), "rows": rows}))
)");
        const Run r = run(kPython, {QStringLiteral("-c"), script, path});
        QVERIFY2(r.ok, qPrintable(r.error));
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        // The code page python3-dbf reports comes from our header, so this checks the declared
        // encoding, not only the letters.
        QCOMPARE(o.value("codepage").toString(), QStringLiteral("cp1250"));
        // python3-dbf reports field names in lower case, so NAZOV is expected as nazov.
        QCOMPARE(o.value("structure").toVariant().toStringList(),
                 QStringList({"nazov C(40)", "pocet C(6)", "palatne L"}));
        const QJsonArray rows = o.value("rows").toArray();
        QCOMPARE(rows.size(), kRows.size());
        for (int i = 0; i < kRows.size(); ++i) {
            const QJsonArray row = rows[i].toArray();
            // Only trailing blanks were trimmed, so the second name's leading blanks must survive
            // the round trip.
            QCOMPARE(row[0].toString(), kRows[i].nazov);
            QCOMPARE(row[1].toString(), kRows[i].pocet);
        }
        // The logical bytes T, F and ? must read as true, false and null.
        QCOMPARE(rows[0].toArray()[2], QJsonValue(true));
        QCOMPARE(rows[1].toArray()[2], QJsonValue(false));
        QVERIFY(rows[2].toArray()[2].isNull());
    }

    // GDAL picks the code page from the header's language driver byte; no
    // encoding is forced, so wrong letters would show a wrong declaration.
    void ogrinfoReadsOurFile() {
        const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
        if (ogrinfo.isEmpty())
            QSKIP("GDAL's ogrinfo is not installed (apt-get install gdal-bin)");
        const QString path = m_dir.filePath(QStringLiteral("nase_ogr.dbf"));
        writeOurTable(path);

        // -ro opens read only and -al lists every layer with all its features, printing each row's
        // field values.
        const Run r = run(ogrinfo, {QStringLiteral("-ro"), QStringLiteral("-al"), path});
        QVERIFY2(r.ok, qPrintable(r.error));
        const QString out = QString::fromUtf8(r.out);
        QVERIFY2(out.contains(QStringLiteral("Feature Count: 3")), qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("NAZOV: String (40.0)")));
        QVERIFY(out.contains(QStringLiteral("POCET: String (6.0)")));

        // "  NAZOV (String) = value", one block per row in table order.
        QMap<QString, QStringList> values;
        // The optional blank after = lets an empty value still match as an empty capture;
        // MultilineOption makes ^ and $ work per line.
        static const QRegularExpression line(QStringLiteral("^  (\\w+) \\(\\w+\\) = ?(.*)$"),
                                              QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            // Values are appended in match order, which is row order, so each list lines up with
            // kRows.
            values[m.captured(1)] << m.captured(2);
        }
        // GDAL trims blanks on both sides of a text and shows a blank one as null.
        QCOMPARE(values.value("NAZOV"),
                 QStringList({QStringLiteral("Ľubomír Šťastný"), QStringLiteral("Žilina"), kAllLetters}));
        QCOMPARE(values.value("POCET"), QStringList({"12", "0", "(null)"}));
        QCOMPARE(values.value("PALATNE"), QStringList({"T", "F", "?"}));
    }

    void weReadPythonDbfFile() {
        if (!pythonDbfPresent())
            QSKIP("python3-dbf is not installed (apt-get install python3-dbf)");
        QDir(m_dir.path()).mkpath(QStringLiteral("py"));
        const QString path = m_dir.filePath(QStringLiteral("py/obce05.dbf"));
        // The third row is deleted but left in the file (no pack).
        const QString script = QStringLiteral(R"(
import dbf, sys
t = dbf.Table(sys.argv[1], 'OBEC C(6); NOBEC C(50); PALATNE L', dbf_type='db3', codepage='cp1250')
t.open(dbf.READ_WRITE)
t.append(('529320', 'Bánovce nad Bebravou', True))
t.append(('512036', sys.argv[2], False))
t.append(('999999', 'Zmazaná obec', None))
t.append(('', 'Ďurčiná', None))
dbf.delete(t[2])
t.close()
)");
        // kAllLetters becomes the script's sys.argv[2], the second row's name.
        const Run r = run(kPython, {QStringLiteral("-c"), script, path, kAllLetters});
        QVERIFY2(r.ok, qPrintable(r.error));

        const DbfFile f = DbfFile::open(path);
        // The header's language driver byte must be 0xC8 for the table the script declared as
        // cp1250.
        QCOMPARE(f.languageDriver(), quint8(0xC8));
        QCOMPARE(f.fields().size(), size_t(3));
        QCOMPARE(f.fields()[1].name, QStringLiteral("NOBEC"));
        QCOMPARE(f.fields()[1].width, 50);
        QCOMPARE(f.fields()[2].type, FieldType::Logical);
        // Four records were appended and one deleted, so three shows the deleted record is not
        // counted.
        QCOMPARE(f.rowCount(), 3);
        QCOMPARE(f.raw(0, 2), QByteArray("T"));
        QCOMPARE(f.raw(1, 2), QByteArray("F"));

        // The path has a backslash and upper case while the file on disk is py/obce05.dbf; the
        // test expects Table to find it under m_dir.
        Table t(QStringLiteral("Table2"), QStringLiteral("PY\\OBCE05.DBF"), m_dir.path());
        t.open();
        QCOMPARE(columnOf(t, 0), QStringList({"529320", "512036", ""}));
        QCOMPARE(columnOf(t, 1),
                 QStringList({QStringLiteral("Bánovce nad Bebravou"), kAllLetters, QStringLiteral("Ďurčiná")}));
        // The last visible row had an empty OBEC and None for PALATNE, and both must read as
        // blank.
        t.last();
        QVERIFY(t.isBlank(0));
        QVERIFY(t.isBlank(2));
    }

    void weReadOgr2ogrFile() {
        const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
        if (ogr2ogr.isEmpty())
            QSKIP("GDAL's ogr2ogr is not installed (apt-get install gdal-bin)");
        QDir(m_dir.path()).mkpath(QStringLiteral("ogr"));
        const QString csv = m_dir.filePath(QStringLiteral("ogr/kraje.csv"));
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("KRAJ,NKRAJ\n1,Bratislavský kraj\n2,Trnavský kraj\n8,%1\n")
                        .arg(kAllLetters)
                        .toUtf8());
        }
        const QString path = m_dir.filePath(QStringLiteral("ogr/kraje05.dbf"));
        // The ESRI Shapefile driver writes the .dbf named by path, and the layer option makes it
        // store texts as CP1250.
        const Run r = run(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"), QStringLiteral("-lco"),
                                    QStringLiteral("ENCODING=CP1250"), path, csv});
        QVERIFY2(r.ok, qPrintable(r.error));

        const DbfFile f = DbfFile::open(path);
        QCOMPARE(f.rowCount(), 3);
        QCOMPARE(f.fieldIndex(QStringLiteral("NKRAJ")), 1);
        QCOMPARE(f.fields()[1].type, FieldType::Character);

        Table t(QStringLiteral("Table1"), QStringLiteral("ogr\\KRAJE05.DBF"), m_dir.path());
        t.open();
        QCOMPARE(columnOf(t, 0), QStringList({"1", "2", "8"}));
        QCOMPARE(columnOf(t, 1), QStringList({QStringLiteral("Bratislavský kraj"), QStringLiteral("Trnavský kraj"),
                                              kAllLetters}));
        t.first();
        // KRAJ holds digits, so the first row must also read as the number 1.
        QCOMPARE(t.integer(0), 1);
    }
};

QTEST_GUILESS_MAIN(DbfInteropTest)
#include "test_dbf_interop.moc"
