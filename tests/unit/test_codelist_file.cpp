// Reading code-list text files: cells, line ends, bytes, and the errors.

#include "common/errors.h"
#include "exchange/codelist_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zenta::StoreError;
using zenta::exchange::CodelistContent;
using zenta::exchange::CodelistLine;
using zenta::exchange::parseCodelist;
using zenta::exchange::readCodelistFile;
using zenta::exchange::splitCells;
using zenta::exchange::splitLines;

using Cells = std::vector<QByteArray>;
// Registering Cells as a metatype lets QTest::addColumn and QFETCH carry a
// std::vector<QByteArray>.
Q_DECLARE_METATYPE(Cells)

namespace {

// QVERIFY can only return from a void function, so this QString-returning helper uses qFatal. A
// file that cannot be fully written aborts the whole run.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Covers the byte-level splitting (splitCells, splitLines), the whole-file reader
// readCodelistFile, which throws StoreError, and parseCodelist, which reports the first bad line
// instead.
class TestCodelistFile : public QObject {
    Q_OBJECT

  private slots:
    // A cell is the bytes before each bar. Bytes after the last bar are dropped, and a line
    // without a bar yields no cell. Blanks, tabs, CR and other bytes stay in the cells unchanged.
    void cellsOfALine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Cells>("cells");
        QTest::newRow("every cell closed") << QByteArray("a|b|") << Cells{"a", "b"};
        QTest::newRow("text after the last bar ignored") << QByteArray("a|b|c") << Cells{"a", "b"};
        // Seven bars close seven empty cells, so the count equals the number of bars.
        QTest::newRow("seven empty cells") << QByteArray("|||||||") << Cells(7);
        QTest::newRow("no bar, no cell") << QByteArray("abc") << Cells{};
        QTest::newRow("empty line") << QByteArray() << Cells{};
        QTest::newRow("blanks are data") << QByteArray(" 101 | x||") << Cells{" 101 ", " x", ""};
        // Splitting works on raw bytes, so code-page bytes pass through without any decoding.
        QTest::newRow("cp1250 bytes kept")
            << QByteArray("\x8a\x9e\xe8|\xbc\x8d\xf2|") << Cells{"\x8a\x9e\xe8", "\xbc\x8d\xf2"};
        // A CR inside a line stays part of the cell; only splitLines treats a CR as part of a line
        // end.
        QTest::newRow("control bytes kept") << QByteArray("\t\r|\x01|") << Cells{"\t\r", "\x01"};
    }
    void cellsOfALine() {
        QFETCH(QByteArray, line);
        QFETCH(Cells, cells);
        QCOMPARE(splitCells(line), cells);
    }

    // Lines break at LF, and a CR directly before the LF is dropped with it. A last line without a
    // line end is still kept.
    void linesOfAFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Cells>("lines");
        QTest::newRow("LF") << QByteArray("a|\nb|\n") << Cells{"a|", "b|"};
        QTest::newRow("CR LF") << QByteArray("a|\r\nb|\r\n") << Cells{"a|", "b|"};
        QTest::newRow("mixed") << QByteArray("a|\r\nb|\nc|\r\n") << Cells{"a|", "b|", "c|"};
        QTest::newRow("last line without line end") << QByteArray("a|\r\nb|") << Cells{"a|", "b|"};
        QTest::newRow("single line without line end") << QByteArray("a|b|c") << Cells{"a|b|c"};
        // Two line ends in a row give an empty line, which is kept so later line numbers stay
        // right.
        QTest::newRow("empty line in the middle is a line")
            << QByteArray("a|\r\n\r\nb|\r\n") << Cells{"a|", "", "b|"};
        // Empty content gives no lines, while a lone line end gives one empty line.
        QTest::newRow("empty file") << QByteArray() << Cells{};
        QTest::newRow("only a line end") << QByteArray("\r\n") << Cells{""};
    }
    void linesOfAFile() {
        QFETCH(QByteArray, content);
        QFETCH(Cells, lines);
        QCOMPARE(splitLines(content), lines);
    }

    // A whole file read from disk: line numbers and cells byte for byte.
    void readsAFile() {
        // The third line closes five empty cells, and "trailing" after its last bar is dropped.
        // The fourth line has no line end and keeps the blanks in "  " and "x ".
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray content = "101|500|Sk\xfa\x9aobn\xe1 Ves|5|19886|\r\n"
                                   "102|900101|V\xe0\x62ov\xe9 Pole|4|22343|\r\n"
                                   "|||||trailing\r\n"
                                   "103|  |x |1|7|";
        // The second argument is the cell count every line must have; line numbers start at 1.
        const std::vector<CodelistLine> lines = readCodelistFile(writeFile(dir, "OBCE05.TXT", content), 5);
        QCOMPARE(lines.size(), size_t(4));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lines[i].number, i + 1);
        QCOMPARE(lines[0].cells, (Cells{"101", "500", "Sk\xfa\x9aobn\xe1 Ves", "5", "19886"}));
        QCOMPARE(lines[1].cells[2], QByteArray("V\xe0\x62ov\xe9 Pole"));
        QCOMPARE(lines[2].cells, Cells(5));
        QCOMPARE(lines[3].cells, (Cells{"103", "  ", "x ", "1", "7"}));
    }

    // An empty file is no error for any expected count; it simply has no lines.
    void emptyFileHasNoRows() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(readCodelistFile(writeFile(dir, "KRAJE05.TXT", {}), 7).empty());
    }

    // The message names the file by its bare name, the 1-based line, the count found and the count
    // expected. "1|2|3|4|5" without a closing bar counts 4, because the 5 after the last bar is
    // dropped. An empty line counts 0.
    void wrongCellCountNamesFileAndLine_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("too few cells")
            << QByteArray("1|2|3|4|5|\r\n1|2|3|4|5|\r\n1|2|3|4|\r\n1|2|3|4|5|\r\n")
            << QStringLiteral("Súbor OBCE05.TXT, riadok 3: počet buniek je 4, očakáva sa 5.");
        QTest::newRow("too many cells")
            << QByteArray("1|2|3|4|5|6|\n")
            << QStringLiteral("Súbor OBCE05.TXT, riadok 1: počet buniek je 6, očakáva sa 5.");
        QTest::newRow("last cell not closed")
            << QByteArray("1|2|3|4|5|\r\n1|2|3|4|5")
            << QStringLiteral("Súbor OBCE05.TXT, riadok 2: počet buniek je 4, očakáva sa 5.");
        QTest::newRow("empty line") << QByteArray("1|2|3|4|5|\r\n\r\n1|2|3|4|5|\r\n")
                                    << QStringLiteral(
                                           "Súbor OBCE05.TXT, riadok 2: počet buniek je 0, očakáva sa 5.");
    }
    // readCodelistFile stops at the first line with a wrong count and throws StoreError instead of
    // returning the lines.
    void wrongCellCountNamesFileAndLine() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = writeFile(dir, "OBCE05.TXT", content);
        try {
            readCodelistFile(path, 5);
            QFAIL("no error for a wrong cell count");
        } catch (const StoreError &error) {
            QCOMPARE(error.message(), message);
        }
    }

    // The import's own reading: the lines before the first bad one, and that
    // line with its number and cells.
    void firstBadLineIsReported_data() {
        // parseCodelist does not throw. It returns the lines before the first line whose cell
        // count differs from the expected one (2 here), plus that line's number and cells.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("goodLines");
        QTest::addColumn<int>("badNumber");  // 0: none
        QTest::addColumn<Cells>("badCells");
        QTest::newRow("all good") << QByteArray("a|b|\r\nc|d|") << 2 << 0 << Cells{};
        QTest::newRow("second bad, third never looked at")
            << QByteArray("a|b|\r\nc|d|e|\r\nf|\r\n") << 1 << 2 << Cells{"c", "d", "e"};
        QTest::newRow("first bad") << QByteArray("a|b\r\nc|d|\r\n") << 0 << 1 << Cells{"a"};
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << Cells{};
    }
    void firstBadLineIsReported() {
        QFETCH(QByteArray, content);
        QFETCH(int, goodLines);
        QFETCH(int, badNumber);
        QFETCH(Cells, badCells);
        const CodelistContent parsed = parseCodelist(content, 2);
        QCOMPARE(int(parsed.lines.size()), goodLines);
        // A bad line is reported only when badNumber is non-zero; 0 stands for none in the table.
        QCOMPARE(parsed.badLine.has_value(), badNumber != 0);
        if (parsed.badLine) {
            QCOMPARE(parsed.badLine->number, badNumber);
            QCOMPARE(parsed.badLine->cells, badCells);
        }
    }

    // When the file cannot be opened, the message contains the full path, unlike the cell-count
    // message, which has only the file name.
    void unreadableFileNamesIt() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath("OBVODY05.TXT");
        try {
            readCodelistFile(missing, 9);
            QFAIL("no error for a missing file");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
        }
        // A folder where the file should be cannot be read either.
        QVERIFY(QDir(dir.path()).mkdir("KRAJE05.TXT"));
        // A directory under the file's name cannot be read as a file, so readCodelistFile throws
        // StoreError as well.
        QVERIFY_THROWS_EXCEPTION(StoreError, readCodelistFile(dir.filePath("KRAJE05.TXT"), 7));
    }
};

QTEST_GUILESS_MAIN(TestCodelistFile)
#include "test_codelist_file.moc"
