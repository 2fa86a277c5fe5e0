// The report engine: project files, data connections by name, pages with a
// repeating band that runs on to further pages, PDF output, and its own
// error messages for broken projects.
#include "report/builtin.h"
#include "report/renderer.h"
#include "report/store_data.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/pdf_text.h"
#include "support/workdir_fixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using namespace zenta::report;
using zenta::test::pdfPageCount;
using zenta::test::pdfText;

namespace {

// A DataConnection over rows held in memory, so a test can feed the renderer fixed values without
// opening a store; each row is a QStringList indexed in the order of fieldNames().
class MemoryConnection final : public DataConnection {
public:
    MemoryConnection(QStringList fields, std::vector<QStringList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    // The row goes through std::vector::at, which throws for a row out of range, while
    // QStringList::value returns an empty string for a field index past the end of the row.
    QString value(int row, int field) const override { return m_rows.at(size_t(row)).value(field); }

private:
    QStringList m_fields;
    std::vector<QStringList> m_rows;
};

// The connections of the error protocol with `rows` protocol rows.
struct ProtocolData {
    // The state and header connections come from the member initialisers below, which run before
    // this body, so only the protocol table depends on rows; each row pairs a code padded to two
    // digits, so row 7 gives "K07 :", with a message that carries its own number and the
    // diacritics the PDF must keep.
    explicit ProtocolData(int rows) {
        std::vector<QStringList> protocol;
        for (int i = 1; i <= rows; ++i)
            protocol.push_back({QStringLiteral("K%1 :").arg(i, 2, 10, QLatin1Char('0')),
                                QStringLiteral(" Riadok číslo %1 – ľščťžýáíéúäňô ĽŠČŤŽÝÁÍÉÚÄŇÔ").arg(i)});
        errors = std::make_unique<MemoryConnection>(QStringList{QStringLiteral("CIS_CHYBY"), QStringLiteral("CHYB_OZNAM")},
                                                    protocol);
        // All three connections are registered under the names the projects in these tests refer
        // to; rows of 0 still registers an empty protocol connection.
        data.add(QStringLiteral("RepDataConnection1"), *state);
        data.add(QStringLiteral("RepDataConnection2"), *header);
        data.add(QStringLiteral("RepDataConnection6"), *errors);
    }
    // A single row of area, municipality and district; the header row below holds a time stamp
    // with two blanks after the comma.
    std::unique_ptr<MemoryConnection> state = std::make_unique<MemoryConnection>(
        QStringList{QStringLiteral("VOL_OBV"), QStringLiteral("OBEC"), QStringLiteral("VOL_OKRSOK")},
        std::vector<QStringList>{{QStringLiteral("101"), QStringLiteral("500011"), QStringLiteral("3")}});
    std::unique_ptr<MemoryConnection> header = std::make_unique<MemoryConnection>(
        QStringList{QStringLiteral("DAT_HOD_PO")}, std::vector<QStringList>{{QStringLiteral("05.03.2005,  07:04.09")}});
    // Built in the constructor body; longMessageWrapsInsideItsBox replaces it after construction.
    std::unique_ptr<MemoryConnection> errors;
    DataSet data;
};

// Renders into out.pdf inside dir and returns that path whether or not anything was written; the
// callback receives each page number as the page is produced, and a null progress list makes it do
// nothing.
QString render(const Project &project, const DataSet &data, const QTemporaryDir &dir, QList<int> *progress = nullptr) {
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    writePdf(project, data, path, QStringLiteral("test"), [progress](int page) {
        if (progress)
            progress->append(page);
    });
    return path;
}

// Every project parsed here carries the display name reporty\skuska.zrp, which is the name the
// brokenProjects messages must quote.
Project projectText(const QString &body) {
    return parseProject(body.toUtf8(), QStringLiteral("reporty\\skuska.zrp"));
}

// Collapses the line breaks and runs of blanks that text extraction puts into wrapped text, so a
// sentence can be matched as a whole.
QString simplified(const QString &text) {
    return text.simplified();
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    void errorProtocolRunsOverThreePages();
    void longMessageWrapsInsideItsBox();
    void pageNumberOfCount();
    void tableConnectionsShowSlovakLetters();
    void brokenProjects_data();
    void brokenProjects();
    void missingAndUnreadableFiles();
};

// Thirty rows at thirteen a page must fill exactly three pages, and the progress callback must
// report each page once and in order.
void ReportEngineTest::errorProtocolRunsOverThreePages() {
    QTemporaryDir dir;
    ProtocolData data(30);
    QList<int> progress;
    const QString pdf = render(errorProtocolProject(), data.data, dir, &progress);
    QCOMPARE(pdfPageCount(pdf), 3);
    QCOMPARE(progress, (QList<int>{1, 2, 3}));
    // Thirteen rows a page, in table order, with the page items on each page.
    const int firstOnPage[] = {1, 14, 27, 31};
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf, page);
        QVERIFY2(text.contains(QStringLiteral("Chybový protokol")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Obvod :\\s+101\\s+Obec :\\s+500011\\s+Okrsok :\\s+3"))));
        // pdftotext gives the stamp's two blanks as one.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Dátum a čas :\\s+05\\.03\\.2005,\\s+07:04\\.09"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kód chyby\\s+Chybový oznam"))));
        // The page number stands alone on the last line.
        QCOMPARE(text.trimmed().split(u'\n').last().trimmed(), QString::number(page));
        for (int row = 1; row <= 30; ++row) {
            // Row r belongs on page p when firstOnPage[p-1] <= r < firstOnPage[p]; row 14 lands on
            // page 2 because 14 <= 14 < 27, and every other row must be absent from that page.
            const bool here = row >= firstOnPage[page - 1] && row < firstOnPage[page];
            const QString line = QStringLiteral("K%1 :").arg(row, 2, 10, QLatin1Char('0'));
            QVERIFY2(text.contains(line) == here, qPrintable(line + QStringLiteral(" on page %1").arg(page)));
        }
        // The message of the first row on each page checks that the second column kept all its
        // Slovak letters.
        QVERIFY(text.contains(QStringLiteral("Riadok číslo %1 – ľščťžýáíéúäňô ĽŠČŤŽÝÁÍÉÚÄŇÔ").arg(firstOnPage[page - 1])));
    }
}

void ReportEngineTest::longMessageWrapsInsideItsBox() {
    QTemporaryDir dir;
    // Rows of 0 first registers an empty protocol; the single long row is then registered again
    // under the same connection name, and the test expects that later connection to be the one
    // rendered.
    ProtocolData data(0);
    QStringList words;
    for (int i = 1; i <= 30; ++i)
        words << QStringLiteral("slovo%1").arg(i);
    const QString message = words.join(u' ');  // about 230 characters: three lines at 9 pt
    data.errors = std::make_unique<MemoryConnection>(QStringList{QStringLiteral("CIS_CHYBY"), QStringLiteral("CHYB_OZNAM")},
                                                     std::vector<QStringList>{{QStringLiteral("K07 :"), message}});
    data.data.add(QStringLiteral("RepDataConnection6"), *data.errors);
    const QString text = pdfText(render(errorProtocolProject(), data.data, dir));
    // The code is removed and the whitespace collapsed, so a message broken over several lines
    // still reads as one sentence.
    QVERIFY2(simplified(QString(text).remove(QStringLiteral("K07 :"))).contains(message), qPrintable(text));
    // Wrapped: no line holds the whole message.
    for (const QString &line : text.split(u'\n'))
        QVERIFY(!(line.contains(QStringLiteral("slovo1 ")) && line.contains(QStringLiteral("slovo30"))));
    // At least two lines hold a word of the message, which together with the loop above shows it
    // was wrapped rather than clipped.
    QVERIFY(text.split(u'\n').filter(QStringLiteral("slovo")).size() >= 2);
}

void ReportEngineTest::pageNumberOfCount() {
    QTemporaryDir dir;
    // Twenty-five rows go into a region 100 mm high with bands of 10 mm, ten rows a page, while
    // the first design holds no region at all.
    ProtocolData data(25);
    const Project project = projectText(QStringLiteral(R"(<report title="x">
  <page><text x="10" y="10" w="100" h="8" size="14">Prvá strana</text>
    <pagenumber x="10" y="280" w="190" h="6" align="right">strana %p z %n</pagenumber></page>
  <page><region x="10" y="20" w="190" h="100" connection="RepDataConnection6"><band height="10">
      <field x="0" y="0" w="30" h="6" connection="RepDataConnection6" name="CIS_CHYBY"/></band></region>
    <pagenumber x="10" y="280" w="190" h="6" align="right">strana %p z %n</pagenumber></page>
</report>)"));
    const QString pdf = render(project, data.data, dir);
    // One page for the first design, three for 25 rows of ten a page.
    QCOMPARE(pdfPageCount(pdf), 4);
    for (int page = 1; page <= 4; ++page)
        QVERIFY(pdfText(pdf, page).contains(QStringLiteral("strana %1 z 4").arg(page)));
    // The last page holds only rows 21 to 25, so K25 is there and K20, the last row of page 3, is
    // not.
    QVERIFY(pdfText(pdf, 4).contains(QStringLiteral("K25 :")));
    QVERIFY(!pdfText(pdf, 4).contains(QStringLiteral("K20 :")));
}

// Uses the store-backed data set instead of memory connections, over tables freshly opened in an
// empty working directory.
void ReportEngineTest::tableConnectionsShowSlovakLetters() {
    test::Workdir workdir;
    store::Table header(QStringLiteral("table_zapisnica"), store::schema(store::TableId::Zapisnica).path, workdir.path());
    header.open();
    // Columns 6 and 22 of the header table get a name full of Slovak letters and a stamp with two
    // blanks; the test expects them as the fields PRED_VOL_K and DAT_HOD_PO of RepDataConnection2.
    store::updateRow(header, {{6, QStringLiteral("Ľubomír Šťastný-Žďárský")}, {22, QStringLiteral("19.11.2005,  22:15.00")}});
    std::vector<std::unique_ptr<store::Table>> others;
    for (store::TableId id : {store::TableId::Stav, store::TableId::PrintA, store::TableId::PrintB,
                              store::TableId::PrintIV, store::TableId::ChybProtokol}) {
        others.push_back(std::make_unique<store::Table>(store::schema(id).component, store::schema(id).path, workdir.path()));
        others.back()->open();
    }
    // The header table stands second in this list, as it does in the layout test's bound(), and
    // the project below reads it as RepDataConnection2.
    const StoreDataSet data({*others[0], header, *others[1], *others[2], *others[3], *others[4]});
    const Project project = projectText(QStringLiteral(R"(<report>
  <page>
    <field x="10" y="10" w="150" h="6" connection="RepDataConnection2" name="PRED_VOL_K"/>
    <field x="10" y="20" w="150" h="6" connection="RepDataConnection2" name="DAT_HOD_PO"/>
    <region x="10" y="30" w="190" h="200" connection="RepDataConnection5"><band height="5">
      <field x="0" y="0" w="20" h="5" connection="RepDataConnection5" name="CISLO_K4"/></band></region>
  </page>
</report>)"));
    QTemporaryDir dir;
    const QString text = pdfText(render(project, data.data(), dir));
    QVERIFY2(text.contains(QStringLiteral("Ľubomír Šťastný-Žďárský")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("19\\.11\\.2005,\\s+22:15\\.00"))));
    // The chairman candidates of the fourth column, every row of the print table.
    for (int candidate = 25; candidate <= 32; ++candidate)
        QVERIFY(text.contains(QStringLiteral("%1.").arg(candidate)));
}

void ReportEngineTest::brokenProjects_data() {
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("message");
    const QString page = QStringLiteral("<report>\n<page>\n%1\n</page>\n</report>\n");
    QTest::newRow("bad syntax") << page.arg(QStringLiteral("<text x=\"1\" y=\"1\" w=\"10\" h=\"5\">a</txt>"))
                                << QStringLiteral("Chyba v projekte zostavy reporty\\skuska.zrp na riadku 3: chybná syntax XML");
    QTest::newRow("unknown connection")
        << page.arg(QStringLiteral("<field x=\"1\" y=\"1\" w=\"10\" h=\"5\" connection=\"RepDataConnection9\" name=\"OBEC\"/>"))
        << QStringLiteral("Chyba v projekte zostavy reporty\\skuska.zrp na riadku 3: neznáme dátové spojenie „RepDataConnection9“.");
    QTest::newRow("unknown field")
        << page.arg(QStringLiteral("<field x=\"1\" y=\"1\" w=\"10\" h=\"5\" connection=\"RepDataConnection1\" name=\"OBCE\"/>"))
        << QStringLiteral("Chyba v projekte zostavy reporty\\skuska.zrp na riadku 3: dátové spojenie „RepDataConnection1“ nemá pole „OBCE“.");
    QTest::newRow("unknown field in a band")
        << page.arg(QStringLiteral("<region x=\"1\" y=\"1\" w=\"100\" h=\"50\" connection=\"RepDataConnection6\">\n<band height=\"5\">\n"
                                   "<field x=\"1\" y=\"1\" w=\"10\" h=\"5\" connection=\"RepDataConnection6\" name=\"CHYBA\"/></band></region>"))
        << QStringLiteral("na riadku 5: dátové spojenie „RepDataConnection6“ nemá pole „CHYBA“.");
    QTest::newRow("unknown region connection")
        << page.arg(QStringLiteral("<region x=\"1\" y=\"1\" w=\"100\" h=\"50\" connection=\"Tabuľka\"><band height=\"5\"/></region>"))
        << QStringLiteral("na riadku 3: neznáme dátové spojenie „Tabuľka“.");
    QTest::newRow("unknown element") << page.arg(QStringLiteral("<obrazok/>"))
                                     << QStringLiteral("na riadku 3: neznámy prvok <obrazok>.");
    QTest::newRow("misspelt attribute") << page.arg(QStringLiteral("<text x=\"1\" y=\"1\" w=\"10\" h=\"5\" sise=\"9\">a</text>"))
                                        << QStringLiteral("na riadku 3: prvok <text> nepozná atribút „sise“.");
    QTest::newRow("not a measure") << page.arg(QStringLiteral("<line x1=\"1\" y1=\"a\" x2=\"10\" y2=\"5\"/>"))
                                   << QStringLiteral("na riadku 3: „a“ v atribúte „y1“ nie je rozmer v milimetroch.");
    // A band 15 mm high cannot fit a region 5 mm high.
    QTest::newRow("band taller than region")
        << page.arg(QStringLiteral("<region x=\"1\" y=\"1\" w=\"100\" h=\"5\" connection=\"RepDataConnection6\"><band height=\"15\"/></region>"))
        << QStringLiteral("výška pásu musí byť aspoň 1 mm a nie väčšia ako výška oblasti.");
    // 1e-300 reads as a positive number yet lies far under 1 mm, so a height that is merely above
    // zero must be refused too.
    QTest::newRow("band too thin")
        << page.arg(QStringLiteral("<region x=\"1\" y=\"1\" w=\"100\" h=\"500\" connection=\"RepDataConnection6\"><band height=\"1e-300\"/></region>"))
        << QStringLiteral("výška pásu musí byť aspoň 1 mm a nie väčšia ako výška oblasti.");
    // Even an empty project must give a message that starts with the file name and line prefix
    // checked in brokenProjects.
    QTest::newRow("empty file") << QString() << QStringLiteral("projekt je prázdny.");
    QTest::newRow("no page") << QStringLiteral("<report/>") << QStringLiteral("projekt nemá žiadnu stranu.");
    // The text stops inside an open element, with no closing tags at all.
    QTest::newRow("truncated") << QStringLiteral("<report>\n<page>\n<text x=\"1\" y=\"1\" w=\"10\" h=\"5\">a")
                               << QStringLiteral("chybná syntax XML");
    QTest::newRow("binary") << QString::fromLatin1(QByteArray("\x00\x01\xff<report>", 11))
                            << QStringLiteral("Chyba v projekte zostavy reporty\\skuska.zrp na riadku 1:");
}

// Each broken project must throw ReportError from parsing or rendering, with a message that begins
// with the file name and a line number, and must leave no out.pdf behind.
void ReportEngineTest::brokenProjects() {
    QFETCH(QString, project);
    QFETCH(QString, message);
    ProtocolData data(3);
    QTemporaryDir dir;
    try {
        render(projectText(project), data.data, dir);
        QFAIL("the project was accepted");
    } catch (const ReportError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        QVERIFY(e.message().startsWith(QStringLiteral("Chyba v projekte zostavy reporty\\skuska.zrp na riadku ")));
    }
    // Checked after the try block, so a render that fails midway but leaves a partial file still
    // fails the test.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));
}

// readProjectFile takes the real path and a separate display name, and the messages quote only the
// display name.
void ReportEngineTest::missingAndUnreadableFiles() {
    QTemporaryDir dir;
    try {
        readProjectFile(dir.filePath(QStringLiteral("nie.zrp")), QStringLiteral("reporty\\zapisnica.zrp"));
        QFAIL("a missing file was read");
    } catch (const ReportError &e) {
        QCOMPARE(e.message(), QStringLiteral("Projekt zostavy reporty\\zapisnica.zrp neexistuje."));
    }
    QFile locked(dir.filePath(QStringLiteral("zamknuty.zrp")));
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write("<report><page/></report>");
    locked.close();
    // An empty permission set clears every read bit of the owner, group and others.
    QVERIFY(locked.setPermissions(QFileDevice::Permissions()));
    // A user such as root can still open the file, and then there is nothing left to test.
    if (QFile(locked.fileName()).open(QIODevice::ReadOnly))
        QSKIP("running as a user who reads any file");
    try {
        readProjectFile(locked.fileName(), QStringLiteral("reporty\\zapisnica.zrp"));
        QFAIL("an unreadable file was read");
    } catch (const ReportError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Projekt zostavy reporty\\zapisnica.zrp sa nedá prečítať:")),
                 qPrintable(e.message()));
    }
}

QTEST_MAIN(ReportEngineTest)
#include "test_report_engine.moc"
