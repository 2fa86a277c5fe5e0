// Layout regressions: the first page of each document, rendered from fixed
// data and rasterised, compared with a reference picture kept in
// tests/reference. To renew the pictures after an intended change of layout:
//     ZENTA_RENEW_REFERENCE=1 build/tests/unit_test_report_layout
// then look at the new PNGs before committing them (docs/report-projects.md).
#include "report/builtin.h"
#include "report/renderer.h"
#include "report/store_data.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/page_image.h"
#include "support/workdir_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using namespace zenta::report;
using store::TableId;

namespace {

// Resolution at which the chosen page is rasterised; it sets the pixel size of every picture, so
// changing it means renewing all references.
constexpr int kDpi = 75;
// Share of pixels allowed to differ: anti-aliasing and font hinting, never
// a text moved by a millimetre (about 0.05 % for a short label).
constexpr double kTolerance = 0.0002;

// Opens the six store tables in a fresh working directory and writes the fixed rows each reference
// picture was drawn from; bound() passes them on in the order they were opened.
struct Tables {
    test::Workdir workdir;
    std::vector<std::unique_ptr<store::Table>> tables;
    Tables() {
        for (TableId id : {TableId::Stav, TableId::Zapisnica, TableId::PrintA, TableId::PrintB, TableId::PrintIV,
                           TableId::ChybProtokol}) {
            tables.push_back(std::make_unique<store::Table>(store::schema(id).component, store::schema(id).path,
                                                            workdir.path()));
            tables.back()->open();
        }
        // Cells are given by column index; column 10 holds a name with a Slovak letter so its
        // rendering is part of the picture.
        store::updateRow(*tables[0], {{0, QStringLiteral("101")}, {1, QStringLiteral("500")}, {2, QStringLiteral("3")},
                                      {3, QStringLiteral("1234")}, {4, QStringLiteral("812")}, {5, QStringLiteral("455")},
                                      {6, QStringLiteral("454")}, {7, QStringLiteral("431")}, {8, QStringLiteral("440")},
                                      {9, QStringLiteral("2592")}, {10, QStringLiteral("Testovce nad Váhom")}});
        // Column 22 carries the stamp with two blanks after the comma, and column 6 a name with
        // diacritics.
        store::updateRow(*tables[1], {{0, QStringLiteral("26.11.2005")}, {1, QStringLiteral(" 7:00")},
                                      {22, QStringLiteral("26.11.2005,  23:41.07")}, {6, QStringLiteral("Ján Ďurčo")}});
        store::Table &a = *tables[2];
        // first() positions the table on its first row, so the following updateRow writes into
        // that row.
        a.first();
        store::updateRow(a, {{1, QStringLiteral("10")}, {3, QStringLiteral("-")}});
        store::Table &protocol = *tables[5];
        const std::pair<const char *, const char *> rows[] = {
            {"K03 :", " Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky   osoby: 12  vyd. obálky: 455"},
            {"K07 :", " Počet platných hlasov získaných všetkými kandidátmi je menší ako počet platných hl. lístkov odovzd. pre voľby zast. Počet platných hlasov: 10   , počet platných hl. lístkov: 431 "},
            {"     ", "     BEZ CHÝB"}};
        // Each protocol row is appended, filled column by column and then posted; the last row has
        // a blank code and only a status text.
        for (const auto &[code, text] : rows) {
            protocol.append();
            protocol.setText(0, QString::fromUtf8(code));
            protocol.setText(1, QString::fromUtf8(text));
            protocol.post();
        }
    }
    // The order must match the tables vector: Stav, Zapisnica, PrintA, PrintB, PrintIV,
    // ChybProtokol.
    ReportTables bound() const {
        return {*tables[0], *tables[1], *tables[2], *tables[3], *tables[4], *tables[5]};
    }
};

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void firstPage_data();
    void firstPage();
};

void ReportLayoutTest::firstPage_data() {
    QTest::addColumn<QString>("project");  // empty: the error protocol held in the program
    QTest::addColumn<QString>("reference");
    QTest::newRow("error protocol") << QString() << QStringLiteral("chybovy_protokol-1.png");
    QTest::newRow("record") << QStringLiteral("zapisnica.zrp") << QStringLiteral("zapisnica-1.png");
    // A "name@page" entry picks a page other than the first, here page 4 of zapisnica.zrp.
    QTest::newRow("record, part IV") << QStringLiteral("zapisnica.zrp@4") << QStringLiteral("zapisnica-4.png");
    QTest::newRow("record without part VI") << QStringLiteral("zapisnicaokr.zrp") << QStringLiteral("zapisnicaokr-1.png");
}

// Renders one project from the fixed data into a temporary PDF, rasterises one page in grey and
// compares it with the reference picture, or writes that picture when renewing.
void ReportLayoutTest::firstPage() {
    QFETCH(QString, project);
    QFETCH(QString, reference);
    Tables tables;
    const StoreDataSet data(tables.bound());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    int page = 1;
    // An empty project column stands for the built-in error protocol, given the title "x".
    if (project.isEmpty()) {
        writePdf(errorProtocolProject(), data.data(), pdf, QStringLiteral("x"));
    } else {
        const QStringList parts = project.split(u'@');
        // "zapisnica.zrp@4" splits into the file name and page 4; without an @ the page stays 1,
        // and a part that is not a number gives 0.
        page = parts.size() > 1 ? parts[1].toInt() : 1;
        const Project p = readProjectFile(QStringLiteral(ZENTA_SOURCE_DIR "/resources/reporty/") + parts[0], parts[0]);
        writePdf(p, data.data(), pdf, p.title);
    }
    const QImage rendered = test::pdfPageImage(pdf, page, kDpi);
    QVERIFY(!rendered.isNull());
    const QString path = QStringLiteral(ZENTA_SOURCE_DIR "/tests/reference/") + reference;
    // With the variable set the rendering overwrites the reference and the row is skipped, so a
    // renewal run never fails against the old picture.
    if (qEnvironmentVariableIsSet("ZENTA_RENEW_REFERENCE")) {
        QVERIFY(rendered.save(path));
        QSKIP("reference renewed");
    }
    const QImage expected(path);
    QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no reference picture %1").arg(path)));
    // The reference is converted to 8-bit grey before comparing, so its stored format does not
    // matter.
    const double difference = test::pixelDifference(rendered, expected.convertToFormat(QImage::Format_Grayscale8));
    if (difference > kTolerance) {
        // On failure the new rendering is saved under the same name in the build directory,
        // leaving the reference untouched; the message shows difference times 100 as a percentage,
        // so 0.0003 prints as 0.03.
        const QString actual = QStringLiteral(ZENTA_BINARY_DIR "/") + reference;
        rendered.save(actual);
        QFAIL(qPrintable(QStringLiteral("%1 % of the pixels differ from %2; the new rendering is %3")
                             .arg(difference * 100)
                             .arg(path, actual)));
    }
}

QTEST_MAIN(ReportLayoutTest)
#include "test_report_layout.moc"
