// The dBase engine on real files: layout, text rules, code page, deleted
// rows, write-through, and refusal of damaged files.

#include "common/cp1250.h"
#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace zenta;
using namespace zenta::store;

namespace {

// Stored field values are code-page 1250 bytes, so texts are encoded before they go into a row.
QByteArray enc(const QString &text) { return cp1250::encode(text); }

// A file that cannot be opened reads as empty bytes, so the next comparison fails instead of the
// run aborting.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// QVERIFY here returns only from this helper. QTest has recorded the failure, but the caller goes
// on.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Little-endian: the bytes 05 00 00 00 read as 5.
quint32 u32(const QByteArray &b, int at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}
quint16 u16(const QByteArray &b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
// Little-endian, low byte first: 97 is stored as 0x61, 0x00.
void put16(QByteArray &b, int at, quint16 v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray &b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A hand-made dBase III image; `records` include their deletion flag.
struct RawField {
    QByteArray name;
    char type;
    int width;
};
// Lays out a 32-byte main header, one 32-byte descriptor per field, a 0x0D terminator, the records
// and a final 0x1A. For kPeople, the header is 32+64+1 = 97 bytes and each record is 1+5+1 = 7
// bytes.
QByteArray dbfImage(const std::vector<RawField> &fields, const std::vector<QByteArray> &records) {
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    int recordLength = 1;
    for (const RawField &f : fields)
        recordLength += f.width;
    QByteArray img(32, '\0');
    img[0] = 0x03;
    img[1] = char(105);
    img[2] = 11;
    img[3] = 5;
    // The stored record count is the number of records given, deleted ones included.
    put32(img, 4, quint32(records.size()));
    put16(img, 8, quint16(headerLength));
    put16(img, 10, quint16(recordLength));
    // Offset 29 is the byte read back by languageDriver().
    img[29] = char(0xC8);
    for (const RawField &f : fields) {
        // Each descriptor holds the name zero-filled in its first 11 bytes, the type letter at
        // offset 11 and the width at 16.
        QByteArray d(32, '\0');
        d.replace(0, f.name.size(), f.name);
        d[11] = f.type;
        d[16] = char(f.width);
        img += d;
    }
    img += '\x0D';
    for (const QByteArray &r : records)
        img += r;
    img += '\x1A';
    return img;
}

// NAME C(5), OK L: two live rows.
const std::vector<RawField> kPeople = {{"NAME", 'C', 5}, {"OK", 'L', 1}};
QByteArray peopleImage() { return dbfImage(kPeople, {" Anna T", " Bob  F"}); }

// Three fields give a header of 32+3*32+1 = 129 bytes and a record of 1+10+4+1 = 16 bytes.
const std::vector<FieldDef> kDefs = {
    {QStringLiteral("NAZOV"), FieldType::Character, 10},
    {QStringLiteral("POCET"), FieldType::Character, 4},
    {QStringLiteral("PALATNE"), FieldType::Logical, 1},
};

} // namespace

class DbfFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // All files live in one temporary directory that lasts for the whole test object. Rows reuse a
    // file name, so each DbfFile::create replaces the previous file.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void writtenFileLayout_data() {
        QTest::addColumn<int>("initialRows");
        QTest::newRow("created empty") << 0;
        QTest::newRow("created with rows") << 2;
    }
    // Checks the bytes DbfFile::create writes, reads them back through open, then appends two
    // rows. After each append, the count, size and end mark are checked in the file.
    void writtenFileLayout() {
        QFETCH(int, initialRows);
        const QString p = path(QStringLiteral("layout%1.dbf").arg(initialRows));
        std::vector<std::vector<QByteArray>> rows;
        for (int i = 0; i < initialRows; ++i)
            rows.push_back({"first", QByteArray::number(i), "F"});
        DbfFile::create(p, kDefs, rows);

        const int headerLength = 32 + 32 * 3 + 1;
        const int recordLength = 1 + 10 + 4 + 1;
        QByteArray b = readBytes(p);
        QCOMPARE(quint8(b[0]), quint8(0x03));
        QCOMPARE(u16(b, 8), quint16(headerLength));
        QCOMPARE(u16(b, 10), quint16(recordLength));
        QCOMPARE(quint8(b[29]), quint8(0xC8));
        // The descriptor terminator sits at the last header byte, offset 128.
        QCOMPARE(quint8(b[headerLength - 1]), quint8(0x0D));
        for (int i = 0; i < 3; ++i) {
            const QByteArray d = b.mid(32 + 32 * i, 32);
            const QByteArray name = kDefs[i].name.toLatin1();
            QCOMPARE(d.left(11), name + QByteArray(11 - name.size(), '\0'));
            // FieldType values compare equal to the type letters stored in the descriptor.
            QCOMPARE(d[11], char(kDefs[i].type));
            QCOMPARE(int(quint8(d[16])), kDefs[i].width);
        }
        QCOMPARE(u32(b, 4), quint32(initialRows));
        // Header, records and one end-mark byte: with two rows, 129+2*16+1 = 162.
        QCOMPARE(b.size(), headerLength + initialRows * recordLength + 1);
        QCOMPARE(b.back(), '\x1A');

        DbfFile f = DbfFile::open(p);
        QCOMPARE(f.rowCount(), initialRows);
        QCOMPARE(f.languageDriver(), quint8(0xC8));
        QCOMPARE(f.fields().size(), kDefs.size());
        for (size_t i = 0; i < kDefs.size(); ++i) {
            QCOMPARE(f.fields()[i].name, kDefs[i].name);
            QCOMPARE(f.fields()[i].type, kDefs[i].type);
            QCOMPARE(f.fields()[i].width, kDefs[i].width);
        }
        // fieldIndex gives the 0-based position of a name and -1 for an unknown one.
        QCOMPARE(f.fieldIndex(QStringLiteral("POCET")), 1);
        QCOMPARE(f.fieldIndex(QStringLiteral("CHYBA")), -1);

        // appendRow returns the new row's index and, with the default settings, rewrites the count
        // and end mark at once. For k=1 after two rows, total is 3 and the record starts at
        // 129+2*16 = 161, reading " row1      7   T".
        for (int k = 1; k <= 2; ++k) {
            const int total = initialRows + k;
            QCOMPARE(f.appendRow({"row" + QByteArray::number(k), "7", "T"}), total - 1);
            b = readBytes(p);
            QCOMPARE(u32(b, 4), quint32(total));
            QCOMPARE(b.size(), headerLength + total * recordLength + 1);
            QCOMPARE(b.back(), '\x1A');
            QCOMPARE(b.mid(headerLength + (total - 1) * recordLength, recordLength),
                     " row" + QByteArray::number(k) + "      7   T");
        }
    }

    // Trailing blanks are padding; leading blanks and anything else are data.
    void readingTrimsTrailingBlanksOnly_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("both sides") << "  ab  " << "  ab";
        QTest::newRow("full width") << "abcdefgh" << "abcdefgh";
        QTest::newRow("inner blanks") << "a  b" << "a  b";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("tab is data") << "x\t" << "x\t";
        QTest::newRow("slovak") << " Ťažké " << " Ťažké";
    }
    // raw returns the field's full width, padding included. The Table texts drop trailing blanks
    // only.
    void readingTrimsTrailingBlanksOnly() {
        QFETCH(QString, stored);
        QFETCH(QString, text);
        const QString p = path(QStringLiteral("trim.dbf"));
        // The value is encoded and create pads it with blanks to the width of 8.
        DbfFile::create(p, {{QStringLiteral("T"), FieldType::Character, 8}}, {{enc(stored)}});

        const DbfFile f = DbfFile::open(p);
        QCOMPARE(f.raw(0, 0), enc(stored).leftJustified(8, ' '));
        // The Table is given a name, the file name and the directory, and opens the file just
        // created.
        Table t(QStringLiteral("t"), QStringLiteral("trim.dbf"), m_dir.path());
        t.open();
        QCOMPARE(t.text(0), text);
        QCOMPARE(t.textAt(0, 0), text);
    }

    // A value is cut to the width of 5 or padded with blanks to it. The six Slovak letters take
    // one byte each, so only the first five are kept.
    void writingCutsToWidth_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("longer") << QByteArray("abcdefgh") << QByteArray("abcde");
        QTest::newRow("exact") << QByteArray("abcde") << QByteArray("abcde");
        QTest::newRow("shorter") << QByteArray(" ab") << QByteArray(" ab  ");
        QTest::newRow("empty") << QByteArray() << QByteArray("     ");
        QTest::newRow("cp1250 bytes") << enc(QStringLiteral("ščťžýá")) << enc(QStringLiteral("ščťžý"));
    }
    void writingCutsToWidth() {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, stored);
        const QString p = path(QStringLiteral("cut.dbf"));
        // The second field shows that a long value does not spill over.
        const std::vector<FieldDef> defs = {{QStringLiteral("A"), FieldType::Character, 5},
                                            {QStringLiteral("B"), FieldType::Character, 3}};
        // Field B follows A directly in the record, so any spill from A would show up in B's
        // "bbb".
        DbfFile::create(p, defs, {{value, "bbb"}});
        {
            DbfFile f = DbfFile::open(p);
            QCOMPARE(f.raw(0, 0), stored);
            // Overwriting and then restoring the row shows that writeRow cuts and pads the same
            // way create does.
            f.writeRow(0, {"zzz", "y"});
            f.writeRow(0, {value, "bbb"});
            QCOMPARE(f.raw(0, 0), stored);
            QCOMPARE(f.appendRow({value, "ccc"}), 1);
            QCOMPARE(f.raw(1, 0), stored);
        }
        // f's block has ended, so this reads the file afresh.
        const DbfFile again = DbfFile::open(p);
        QCOMPARE(again.rowCount(), 2);
        QCOMPARE(again.raw(0, 0), stored);
        QCOMPARE(again.raw(0, 1), QByteArray("bbb"));
        QCOMPARE(again.raw(1, 0), stored);
        QCOMPARE(again.raw(1, 1), QByteArray("ccc"));
    }

    void blankTest_data() {
        QTest::addColumn<char>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("blank");
        QTest::newRow("C empty") << 'C' << QByteArray("   ") << true;
        QTest::newRow("C leading blank") << 'C' << QByteArray("  x") << false;
        QTest::newRow("C zero") << 'C' << QByteArray("0  ") << false;
        QTest::newRow("L true") << 'L' << QByteArray("T") << false;
        QTest::newRow("L false") << 'L' << QByteArray("F") << false;
        QTest::newRow("L unknown") << 'L' << QByteArray("?") << true;
        QTest::newRow("L blank") << 'L' << QByteArray(" ") << true;
    }
    // The record is the live flag ' ' followed by the stored bytes, and the field width is their
    // length. A character field is blank only when all its bytes are blanks; a logical field is
    // blank for '?' or ' ', never for T or F.
    void blankTest() {
        QFETCH(char, type);
        QFETCH(QByteArray, stored);
        QFETCH(bool, blank);
        const QString p = path(QStringLiteral("blank.dbf"));
        writeBytes(p, dbfImage({{"F", type, int(stored.size())}}, {" " + stored}));
        Table t(QStringLiteral("t"), QStringLiteral("blank.dbf"), m_dir.path());
        t.open();
        QCOMPARE(t.isBlank(0), blank);
    }

    // create pads the empty value to " " and keeps "?" as is. The four-byte "True" is read back
    // from the one-byte field as "T".
    void logicalField() {
        const QString p = path(QStringLiteral("logical.dbf"));
        const std::vector<FieldDef> defs = {{QStringLiteral("PALATNE"), FieldType::Logical, 1}};
        DbfFile::create(p, defs, {{"T"}, {"F"}, {"?"}, {""}});
        DbfFile f = DbfFile::open(p);
        QCOMPARE(f.fields()[0].type, FieldType::Logical);
        const QList<QByteArray> expected = {"T", "F", "?", " "};
        for (int r = 0; r < 4; ++r)
            QCOMPARE(f.raw(r, 0), expected[r]);
        f.writeRow(3, {"True"});
        QCOMPARE(DbfFile::open(p).raw(3, 0), QByteArray("T"));
    }

    // Rows flagged '*' are not rows of the table, yet stay in the file.
    void deletedRowsSkipped() {
        // The image holds four physical records, with the deleted ones at physical 0 and 2. The
        // live rows Anna and Bob are physical 1 and 3.
        const QString p = path(QStringLiteral("deleted.dbf"));
        const QByteArray image = dbfImage(kPeople, {"*Gone F", " Anna T", "*Zed  T", " Bob  F"});
        writeBytes(p, image);
        // Header 32+2*32+1 = 97 bytes; each record is 7 bytes.
        const int headerLength = 32 + 64 + 1;

        DbfFile f = DbfFile::open(p);
        // rowCount and raw count live rows only, so raw row 1 is physical record 3.
        QCOMPARE(f.rowCount(), 2);
        QCOMPARE(f.raw(0, 0), QByteArray("Anna "));
        QCOMPARE(f.raw(1, 0), QByteArray("Bob  "));
        QCOMPARE(f.raw(1, 1), QByteArray("F"));

        Table t(QStringLiteral("t"), QStringLiteral("deleted.dbf"), m_dir.path());
        t.open();
        QStringList seen;
        // The Table's first/next/eof walk passes over the deleted records in the same way.
        for (t.first(); !t.eof(); t.next())
            seen << t.text(0);
        QCOMPARE(seen, QStringList({"Anna", "Bob"}));
        t.close();

        // Live row 1 is physical record 3 at 97+3*7 = 118. The 21 bytes before it, deleted records
        // included, are left unchanged.
        f.writeRow(1, {"Cyril", "T"});
        QByteArray b = readBytes(p);
        QCOMPARE(b.mid(headerLength, 21), QByteArray("*Gone F Anna T*Zed  T"));
        QCOMPARE(b.mid(headerLength + 21, 7), QByteArray(" CyrilT"));

        // The append returns live index 2, but its record goes after all four physical ones. The
        // header then counts 5 records, and the file is 97+5*7+1 = 133 bytes.
        QCOMPARE(f.appendRow({"Dana", "F"}), 2);
        b = readBytes(p);
        QCOMPARE(u32(b, 4), quint32(5));
        QCOMPARE(b.size(), headerLength + 5 * 7 + 1);
        QCOMPARE(b.mid(headerLength + 28), QByteArray(" Dana F\x1A"));
        const DbfFile again = DbfFile::open(p);
        QCOMPARE(again.rowCount(), 3);
        QCOMPARE(again.raw(1, 0), QByteArray("Cyril"));
        QCOMPARE(again.raw(2, 0), QByteArray("Dana "));
    }

    void slovakLettersRoundTrip() {
        const QString letters = QStringLiteral("ÁáÄäČčĎďÉéÍíĹĺĽľŇňÓóÔôŔŕŠšŤťÚúÝýŽž");
        const QString p = path(QStringLiteral("slovak.dbf"));
        DbfFile::create(p, {{QStringLiteral("NAZOV"), FieldType::Character, 40}}, {{enc(letters)}});

        const QByteArray b = readBytes(p);
        // Offset 29 keeps the language-driver byte that create wrote.
        QCOMPARE(quint8(b[29]), quint8(0xC8));
        // "Č" is 0xC8 and "ž" 0x9E in code page 1250, one byte each.
        QVERIFY(b.contains(enc(letters)));
        QCOMPARE(enc(QStringLiteral("Čž")), QByteArray("\xC8\x9E"));

        DbfFile f = DbfFile::open(p);
        QCOMPARE(f.languageDriver(), quint8(0xC8));
        // raw is padded to the width of 40, so the decoded text is trimmed before it is compared.
        QCOMPARE(cp1250::decode(f.raw(0, 0)).trimmed(), letters);
        // f stays open while the Table reads the same file, so the Table sees the rewritten row
        // through the file itself.
        f.writeRow(0, {enc(QStringLiteral("Ľubomír Šťastný"))});

        Table t(QStringLiteral("t"), QStringLiteral("slovak.dbf"), m_dir.path());
        t.open();
        QCOMPARE(t.text(0), QStringLiteral("Ľubomír Šťastný"));
    }

    // A changed row reaches the file before the call returns, synced or not,
    // and another reader sees it while the writer is still open. An added
    // row is counted in the header only once it is durable, so that a crash
    // never leaves a count beyond the file: unsynced, the file still reads
    // as the table without it.
    void writeThrough_data() {
        QTest::addColumn<bool>("autoSync");
        QTest::newRow("auto sync") << true;
        QTest::newRow("batched") << false;
    }
    void writeThrough() {
        QFETCH(bool, autoSync);
        const QString p = path(QStringLiteral("through.dbf"));
        DbfFile::create(p, kDefs, {{"old", "1", "F"}});
        DbfFile f = DbfFile::open(p);
        f.setAutoSync(autoSync);

        // A rewritten row is in the file in both modes before a second reader opens it.
        f.writeRow(0, {"new", "2", "T"});
        {
            const DbfFile other = DbfFile::open(p);
            QCOMPARE(other.rowCount(), 1);
            QCOMPARE(other.raw(0, 0), QByteArray("new       "));
            QCOMPARE(other.raw(0, 2), QByteArray("T"));
        }
        // With auto sync the header already counts 2 rows. Batched, it still counts 1 until
        // sync(), so another reader sees only the old row.
        f.appendRow({"added", "3", "F"});
        QCOMPARE(DbfFile::open(p).rowCount(), autoSync ? 2 : 1);
        f.sync();
        {
            const DbfFile other = DbfFile::open(p);
            QCOMPARE(other.rowCount(), 2);
            QCOMPARE(other.raw(0, 0), QByteArray("new       "));
            QCOMPARE(other.raw(1, 0), QByteArray("added     "));
            QCOMPARE(other.raw(1, 1), QByteArray("3   "));
        }
        const QByteArray b = readBytes(p);
        QCOMPARE(u32(b, 4), quint32(2));
        QCOMPARE(b.back(), '\x1A');
    }

    // empty() drops live and deleted records alike and leaves a header followed by the end mark.
    void emptyLeavesValidFile() {
        const QString p = path(QStringLiteral("empty.dbf"));
        writeBytes(p, dbfImage(kPeople, {" Anna T", "*Gone F", " Bob  F"}));
        const QByteArray before = readBytes(p);
        const int headerLength = 32 + 64 + 1;

        DbfFile f = DbfFile::open(p);
        f.empty();
        QCOMPARE(f.rowCount(), 0);
        QByteArray b = readBytes(p);
        QCOMPARE(u32(b, 4), quint32(0));
        // Only the header and the end mark remain: 97+1 = 98 bytes.
        QCOMPARE(b.size(), headerLength + 1);
        QCOMPARE(b.back(), '\x1A');
        // From offset 8 on, the header is unchanged: header and record lengths, descriptors and
        // terminator. Only the first 8 bytes, the record count among them, may differ.
        QCOMPARE(b.mid(8, headerLength - 8), before.mid(8, headerLength - 8));
        QCOMPARE(DbfFile::open(p).rowCount(), 0);

        // The first row appended after empty() gets index 0, and its record follows the header
        // directly.
        QCOMPARE(f.appendRow({"Eva", "T"}), 0);
        b = readBytes(p);
        QCOMPARE(u32(b, 4), quint32(1));
        QCOMPARE(b.mid(headerLength), QByteArray(" Eva  T\x1A"));
        const DbfFile again = DbfFile::open(p);
        QCOMPARE(again.rowCount(), 1);
        QCOMPARE(again.raw(0, 0), QByteArray("Eva  "));
    }

    // The control for the damaged cases below: the undamaged image is read.
    void handMadeImageIsRead() {
        // parse reads an image from memory, and its second argument is the name its error messages
        // use.
        const DbfFile f = DbfFile::parse(peopleImage(), QStringLiteral("ludia.dbf"));
        QCOMPARE(f.rowCount(), 2);
        QCOMPARE(f.fields().size(), size_t(2));
        QCOMPARE(f.fields()[1].type, FieldType::Logical);
        QCOMPARE(f.raw(0, 0), QByteArray("Anna "));
        QCOMPARE(f.raw(1, 1), QByteArray("F"));
    }

    // The undamaged image is a 97-byte header with two 7-byte records. Each row below spoils one
    // part of it.
    void damagedFileRefused_data() {
        QTest::addColumn<QByteArray>("image");
        const QByteArray good = peopleImage();
        const int headerLength = 32 + 64 + 1;
        const auto with16 = [&](int at, int v) {
            QByteArray b = good;
            put16(b, at, quint16(v));
            return b;
        };
        const auto with32 = [&](int at, quint32 v) {
            QByteArray b = good;
            put32(b, at, v);
            return b;
        };

        QTest::newRow("zero bytes") << QByteArray();
        // These are shorter than the 32-byte main header; 50 bytes ends inside the first
        // descriptor, which spans bytes 32 to 63.
        QTest::newRow("10 bytes") << good.left(10);
        QTest::newRow("31 bytes") << good.left(31);
        QTest::newRow("header cut in a descriptor") << good.left(50);
        // Only the value 97, the length the descriptors imply, is accepted. 0, 96, 98, 4001 and
        // 0xFFFF are all refused.
        QTest::newRow("header length zero") << with16(8, 0);
        QTest::newRow("header length one short") << with16(8, headerLength - 1);
        QTest::newRow("header length one long") << with16(8, headerLength + 1);
        QTest::newRow("header length beyond file") << with16(8, 4001);
        QTest::newRow("header length 0xFFFF") << with16(8, 0xFFFF);
        QByteArray noTerminator = good;
        // The byte before the records must be the 0x0D terminator; here it is a blank.
        noTerminator[headerLength - 1] = ' ';
        QTest::newRow("terminator missing") << noTerminator;
        QByteArray unknownType = good;
        // Offset 43 is the type letter of the first descriptor.
        unknownType[32 + 11] = 'X';
        QTest::newRow("field type X") << unknownType;
        // The records are 1+5+0 = 6 bytes, matching the descriptors, so the zero width is the only
        // fault.
        QTest::newRow("field width zero")
            << dbfImage({{"NAME", 'C', 5}, {"NIC", 'C', 0}}, {" Anna ", " Bob  "});
        QTest::newRow("empty field name") << dbfImage({{"NAME", 'C', 5}, {"", 'L', 1}}, {" Anna T"});
        // The header claims three records, but only two are in the file; 0xFFFFFFFF claims far
        // more.
        QTest::newRow("record count beyond file") << with32(4, 3);
        QTest::newRow("record count huge") << with32(4, 0xFFFFFFFFu);
        // The descriptors imply 1+5+1 = 7 bytes per record, so 8, 6 and 0 are refused.
        QTest::newRow("record length too long") << with16(10, 8);
        QTest::newRow("record length too short") << with16(10, 6);
        QTest::newRow("record length zero") << with16(10, 0);
    }
    // Both open and parse must refuse every image with a StoreError naming the file. A refused
    // open leaves the file's bytes as they were.
    void damagedFileRefused() {
        QFETCH(QByteArray, image);
        const QString p = path(QStringLiteral("poskodeny.dbf"));
        writeBytes(p, image);

        try {
            DbfFile::open(p);
            QFAIL("a damaged file was opened");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("poskodeny.dbf")), qPrintable(e.message()));
        }
        QCOMPARE(readBytes(p), image);

        try {
            // obraz.dbf is not on disk, so the name in the message can only come from the argument
            // to parse.
            DbfFile::parse(image, QStringLiteral("obraz.dbf"));
            QFAIL("a damaged image was parsed");
        } catch (const StoreError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("obraz.dbf")), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(DbfFileTest)
#include "test_dbf_file.moc"
