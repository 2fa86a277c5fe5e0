// Real printing: the error protocol printed from the main window through
// CUPS to a cups-pdf queue, and the PDF that the queue wrote read back.
#include "app/busy_window.h"
#include "report/builtin.h"
#include "report/renderer.h"
#include "report/store_data.h"
#include "support/page_image.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace zenta;
using namespace zenta::test;

class PrintE2ETest : public QObject {
    Q_OBJECT
private slots:
    void errorProtocolThroughCupsPdf();
};

void PrintE2ETest::errorProtocolThroughCupsPdf() {
    QProcess setUp;
    setUp.start(QStringLiteral("bash"), {QStringLiteral(ZENTA_SOURCE_DIR "/tests/e2e/cups_pdf_queue.sh")});
    QVERIFY(setUp.waitForFinished(60000));
    if (setUp.exitCode() == 2)
        QSKIP(qPrintable(QStringLiteral("no cups-pdf queue here: ") + QString::fromUtf8(setUp.readAllStandardError())));
    QVERIFY2(setUp.exitCode() == 0, setUp.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(setUp.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QDir out(lines[0].trimmed());
    // Whatever the script set up (cupsd, the queue, the folder) goes again,
    // however the test ends.
    const QStringList undo = lines[1].split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(undo.value(0), QStringLiteral("undo"));
    const auto tearDown = qScopeGuard([undo] {
        QProcess::execute(QStringLiteral("bash"),
                          QStringList{QStringLiteral(ZENTA_SOURCE_DIR "/tests/e2e/cups_pdf_queue.sh")} + undo);
    });
    const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);

    WindowFixture w;
    BusyWindow busy;
    w.form->setBusyWindow(&busy);
    w.identify();
    ReportOutputOptions options;
    options.destination = ReportDestination::Printer;
    options.printer = QStringLiteral("ZENTA_PDF");
    w.ui.outputAnswers.push_back(options);
    // Back past the code lists, not through the protocol page's check.
    w.selectPage(FormT10::PageOutput, Qt::Key_PageUp);
    QPushButton *button = w.find<QPushButton>("Button3");
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    WindowFixture::settle();
    QCOMPARE(w.ui.texts(), QStringList());

    // The queue writes the job under its title.
    QString written;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &name : out.entryList({QStringLiteral("ZENTA_Report*.pdf")}, QDir::Files))
                if (!before.contains(name) && pdfPageCount(out.filePath(name)) > 0)
                    written = out.filePath(name);
            return !written.isEmpty();
        }(),
        60000);
    // The queue's PDF goes through PostScript, which keeps the look but not
    // the text of the fonts: compare it page by page with the same report
    // written straight to PDF from the same tables.
    using store::TableId;
    const report::StoreDataSet data({w.form->table(TableId::Stav), w.form->table(TableId::Zapisnica),
                                     w.form->table(TableId::PrintA), w.form->table(TableId::PrintB),
                                     w.form->table(TableId::PrintIV), w.form->table(TableId::ChybProtokol)});
    QTemporaryDir dir;
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    report::writePdf(report::errorProtocolProject(), data.data(), direct, QStringLiteral("x"));
    QVERIFY(pdfText(direct).contains(QStringLiteral("Chybový protokol")));
    QCOMPARE(pdfPageCount(written), pdfPageCount(direct));
    for (int page = 1; page <= pdfPageCount(direct); ++page) {
        const QImage printed = pdfPageImage(written, page, 60);
        const QImage expected = pdfPageImage(direct, page, 60);
        QCOMPARE(printed.size(), expected.size());  // A4 on both
        const double difference = pixelDifference(printed, expected);
        QVERIFY2(difference < 0.005, qPrintable(QStringLiteral("page %1 differs in %2 % of its pixels")
                                                    .arg(page)
                                                    .arg(difference * 100)));
        // Not a blank page: the title and the frame are there.
        QImage blank(printed.size(), QImage::Format_Grayscale8);
        blank.fill(255);
        QVERIFY(pixelDifference(printed, blank) > 0.005);
    }
    QFile::remove(written);
}

QTEST_MAIN(PrintE2ETest)
#include "test_e2e_print.moc"
