// Printing the record and the error protocol through the real main window:
// the complete check, the print tables, the stamp, the choice of project by
// `cast6`, the engine's errors, and the PDF read back with pdftotext.
#include "app/busy_window.h"
#include "common/stamp.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/pdf_text.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// Project printed when the `cast6` box is ticked; the data of cast6ChoosesExactlyOneProject pairs
// it with five pages.
const QString kRecord = QStringLiteral("reporty/zapisnica.zrp");
// Project printed when `cast6` is not ticked; it gives four pages and no "Podpisy členov" section.
const QString kRecordShort = QStringLiteral("reporty/zapisnicaokr.zrp");

struct Fixture : WindowFixture {
    BusyWindow busy;
    QTemporaryDir out;
    Fixture() {
        // Both projects are copied so that a test can remove the one it expects to be unused and
        // prove the print never opens it.
        for (const QString &name : {kRecord, kRecordShort})
            QFile::copy(QStringLiteral(ZENTA_SOURCE_DIR "/resources/") + name, workdir.file(name));
        identify();  // area 101, municipality 500 "Testovce nad Váhom", district 3
        form->setBusyWindow(&busy);
        // The counts checked later in the PDF: 812 as the registered voters and 440 as the valid
        // chairman ballots; 431 is the count the K07 finding compares the 10+77 votes against.
        const QStringList typed{QStringLiteral("812"), QStringLiteral("455"), QStringLiteral("454"),
                                QStringLiteral("431"), QStringLiteral("440")};
        for (int i = 0; i < 5; ++i)
            counts()[i]->setText(typed[i]);
        // The row and field of a cell give the candidate. Row 0, field 1 is candidate 1, and row
        // 0, field 3 is candidate 41; a zero is printed as "-" in PrintA, like an empty cell.
        setVotes(TableId::VotesA, 0, 1, QStringLiteral("10"));   // candidate 1
        setVotes(TableId::VotesA, 0, 3, QStringLiteral("0"));    // candidate 41
        // Row 39, field 7 is candidate 320; KČ3H later equals 320 × 77 = 24640.
        setVotes(TableId::VotesB, 39, 7, QStringLiteral("77"));  // candidate 320
        setVotes(TableId::VotesIV, 7, 7, QStringLiteral("123")); // chairman candidate 32
    }
    // Moves the table to the row first, because updateRow writes into the current row; the hooks
    // are skipped.
    void setVotes(TableId id, int row, int field, const QString &votes) {
        store::Table &t = form->table(id);
        t.moveTo(row);
        store::updateRow(t, {{field, votes}}, store::SetTextHooks::Skip);
    }
    // Presses a print button as a user does: its page by Ctrl+PgUp (the
    // short way round, not through the protocol page), the focus on the
    // button, then Space. The print runs within the key press.
    void pressOnly(QPushButton *button) {
        selectPage(FormT10::PageOutput, Qt::Key_PageUp);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    }
    // pressOnly plus a settle; statusWindowCountsThePages calls pressOnly alone so that its poll
    // can be stopped before settling.
    void press(QPushButton *button) {
        pressOnly(button);
        settle();
    }
    QString pdf(const QString &name) const { return out.filePath(name); }
    // Queues two answers for the fake UI: the output dialog picks File, then the save dialog
    // returns the path. Without the second answer the save dialog counts as cancelled.
    void answerFile(const QString &path) {
        ReportOutputOptions options;
        options.destination = ReportDestination::File;
        ui.outputAnswers.push_back(options);
        ui.fileAnswers.push_back(path);
    }
    // Field 22 of the Zapisnica row holds the print stamp.
    QString stamp() const { return fileRow(TableId::Zapisnica).value(22); }
    void setStamp(const QString &text) { store::updateRow(form->table(TableId::Zapisnica), {{22, text}}); }
};

// The stamp as pdftotext gives it (two blanks may come out as one).
QRegularExpression stampPattern(const QString &stamp) {
    // Escapes the stamp so its dots match literally, then lets the two escaped blanks after the
    // comma match any run of whitespace. For example, "05.03.2005,  07:04.09" then also matches
    // "05.03.2005, 07:04.09".
    QString pattern = QRegularExpression::escape(stamp);
    pattern.replace(QStringLiteral(",\\ \\ "), QStringLiteral(",\\s+"));
    return QRegularExpression(pattern);
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    void recordToPdf();
    void cast6ChoosesExactlyOneProject_data();
    void cast6ChoosesExactlyOneProject();
    void missingProjectEndsThePrintAfterRefreshAndStamp();
    void damagedProjectEndsWithTheEngineMessage();
    void errorProtocolToPdf();
    void cancelledOutputOptionsWriteNothing();
    void previewOpensMaximisedModalAtThreeQuarters();
    void unknownPrinterIsReported();
    void statusWindowCountsThePages();
};

// Full record with Part VI: checks for no messages, the proposed file name, five pages, the print
// tables refreshed from the vote tables, and every check number and the stamp as they appear in
// the PDF.
void PrintingTest::recordToPdf() {
    Fixture f;
    f.find<QCheckBox>("cast6")->setChecked(true);
    f.answerFile(f.pdf(QStringLiteral("z.pdf")));
    f.press(f.find<QPushButton>("Button4"));
    QCOMPARE(f.ui.texts(), QStringList());
    QCOMPARE(f.ui.fileRequests.last().fileName, QStringLiteral("zapisnica.pdf"));
    const QString pdf = f.pdf(QStringLiteral("z.pdf"));
    QCOMPARE(pdfPageCount(pdf), 5);

    // The print tables were refreshed from the vote tables.
    QCOMPARE(f.fileRow(TableId::PrintA, 0).mid(0, 4),
             (QStringList{QStringLiteral("1."), QStringLiteral("10"), QStringLiteral("41."), QStringLiteral("-")}));
    QCOMPARE(f.fileRow(TableId::PrintB, 39).value(7), QStringLiteral("77"));

    const QString first = pdfText(pdf, 1);
    QVERIFY2(first.contains(QStringLiteral("ZÁPISNICA")), qPrintable(first));
    QVERIFY(first.contains(QStringLiteral("okrskovej volebnej komisie o výsledku hlasovania vo volebnom okrsku")));
    // Header values come from identify(): area 101, municipality 500, district 3.
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Volebný obvod:\\s+101"))));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Obec \\(kód a názov\\):\\s+500\\s+Testovce nad Váhom"))));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Volebný okrsok č\\.:\\s+3\\n"))));
    // The Stav row holds the check numbers: KČ1 at 3, KČ2 at 9, KČ3A to KČ3H at 11 to 18, and KČ4
    // at 19.
    const QStringList state = f.fileRow(TableId::Stav);
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Kontrolné číslo KČ1:\\s+%1\\n").arg(state[3]))));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Počet oprávnených osôb zapísaných do zoznamu voličov vo volebnom okrsku\\s+812"))));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Počet platných hlasovacích lístkov odovzdaných pre voľbu predsedu\\s+440"))));
    QVERIFY(first.contains(QRegularExpression(QStringLiteral("Kontrolné číslo KČ2\\s+%1\\n").arg(state[9]))));

    const QString partA = pdfText(pdf, 2);
    QVERIFY(partA.contains(QStringLiteral("III.A")));
    // Each printed line of Part III.A holds four candidates 40 apart (1, 41, 81, 121). Only
    // candidate 1 has votes, so the other three show "-".
    QVERIFY2(partA.contains(QRegularExpression(QStringLiteral("\\n\\s+1\\.\\s+10\\s+41\\.\\s+-\\s+81\\.\\s+-\\s+121\\.\\s+-\\n"))),
             qPrintable(partA));
    const char *checksA[] = {"KČ3A", "KČ3B", "KČ3C", "KČ3D"};
    for (int i = 0; i < 4; ++i)
        QVERIFY(partA.contains(QRegularExpression(QStringLiteral("%1\\s+%2\\b").arg(QString::fromUtf8(checksA[i]), state[11 + i]))));
    // KČ3A is 10, matching candidate 1 × 10 votes; candidate 41 has 0 votes and adds nothing.
    QCOMPARE(state[11], QStringLiteral("10"));  // candidate 1 with 10 votes
    const QString partB = pdfText(pdf, 3);
    // Part III.B line ending with candidate 320 and its 77 votes; candidates 200, 240 and 280 are
    // empty.
    QVERIFY(partB.contains(QRegularExpression(QStringLiteral("\\s200\\.\\s+-\\s+240\\.\\s+-\\s+280\\.\\s+-\\s+320\\.\\s+77\\n"))));
    QVERIFY(partB.contains(QRegularExpression(QStringLiteral("KČ3H\\s+%1\\b").arg(state[18]))));
    QCOMPARE(state[18], QString::number(320 * 77));
    const QString partIV = pdfText(pdf, 4);
    // Part IV lists the chairman candidates eight apart; candidate 32 carries the 123 votes set in
    // the fixture.
    QVERIFY(partIV.contains(QRegularExpression(QStringLiteral("\\s8\\.\\s+-\\s+16\\.\\s+-\\s+24\\.\\s+-\\s+32\\.\\s+123\\n"))));
    QVERIFY(partIV.contains(QRegularExpression(QStringLiteral("Kontrolné číslo KČ4\\s+%1\\b").arg(state[19]))));
    // Every check number once more in the summary.
    const QStringList names{QStringLiteral("KČ1"),  QStringLiteral("KČ2"),  QStringLiteral("KČ3A"), QStringLiteral("KČ3B"),
                            QStringLiteral("KČ3C"), QStringLiteral("KČ3D"), QStringLiteral("KČ3E"), QStringLiteral("KČ3F"),
                            QStringLiteral("KČ3G"), QStringLiteral("KČ3H"), QStringLiteral("KČ4")};
    // State index of each name in `names`, in the same order.
    const int positions[] = {3, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(partIV.contains(QRegularExpression(QStringLiteral("Kontrolné číslo %1\\s+%2\\b").arg(names[i], state[positions[i]]))),
                 qPrintable(names[i]));
    // The stamp of this print.
    QVERIFY(partIV.contains(QRegularExpression(QStringLiteral("Dátum a hodina vyhotovenia zápisnice:\\s+") +
                                               stampPattern(f.stamp()).pattern())));
    const QString six = pdfText(pdf, 5);
    // pdftotext may print the two blanks after "VI." as one, so either form is accepted.
    QVERIFY(six.contains(QStringLiteral("VI.  Podpisy členov okrskovej volebnej komisie")) ||
            six.contains(QStringLiteral("VI. Podpisy členov okrskovej volebnej komisie")));
    QVERIFY(six.contains(QStringLiteral("Zápisnicu odmietol podpísať:")));
    QVERIFY(six.contains(QStringLiteral("Dôvody odmietnutia podpisu:")));
    // Every page carries its own "strana n z 5" footer.
    for (int page = 1; page <= 5; ++page)
        QVERIFY(pdfText(pdf, page).contains(QStringLiteral("strana %1 z 5").arg(page)));
}

void PrintingTest::cast6ChoosesExactlyOneProject_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("used");
    QTest::addColumn<int>("pages");
    // Ticked selects the long project with five pages; not ticked selects the short one with four.
    QTest::newRow("ticked") << true << kRecord << 5;
    QTest::newRow("not ticked") << false << kRecordShort << 4;
}

void PrintingTest::cast6ChoosesExactlyOneProject() {
    QFETCH(bool, ticked);
    QFETCH(QString, used);
    QFETCH(int, pages);
    Fixture f;
    // The other project is gone: the print must not need it.
    QVERIFY(f.workdir.remove(used == kRecord ? kRecordShort : kRecord));
    f.find<QCheckBox>("cast6")->setChecked(ticked);
    f.answerFile(f.pdf(QStringLiteral("z.pdf")));
    f.press(f.find<QPushButton>("Button4"));
    QCOMPARE(f.ui.texts(), QStringList());
    // The output dialog is asked exactly once per print.
    QCOMPARE(f.ui.outputRequests, 1);
    QCOMPARE(pdfPageCount(f.pdf(QStringLiteral("z.pdf"))), pages);
    // Only the long project contains the signatures section.
    QCOMPARE(pdfText(f.pdf(QStringLiteral("z.pdf"))).contains(QStringLiteral("Podpisy členov")), ticked);
}

// Short project missing: the error comes after the tables are refreshed and the stamp is written.
// The output dialog is never asked and no file is written.
void PrintingTest::missingProjectEndsThePrintAfterRefreshAndStamp() {
    Fixture f;
    QVERIFY(f.workdir.remove(kRecordShort));
    f.setStamp(QStringLiteral("stará pečiatka"));
    f.find<QCheckBox>("cast6")->setChecked(false);
    f.answerFile(f.pdf(QStringLiteral("z.pdf")));
    f.press(f.find<QPushButton>("Button4"));
    // The message names the project path with a backslash separator.
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Projekt zostavy reporty\\zapisnicaokr.zrp neexistuje.")});
    QCOMPARE(f.ui.messages.first().kind, MessageKind::Error);
    QCOMPARE(f.ui.outputRequests, 0);
    QVERIFY(!QFile::exists(f.pdf(QStringLiteral("z.pdf"))));
    // Refreshed and stamped before the engine failed; the busy window is off.
    QCOMPARE(f.fileRow(TableId::PrintA, 0).value(1), QStringLiteral("10"));
    // The old stamp text has been replaced with the date and time, with two blanks after the
    // comma.
    QVERIFY(f.stamp().contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4},  \\d\\d:\\d\\d\\.\\d\\d$"))));
    // After the failure the busy window is hidden and the form and button are usable again.
    QVERIFY(!f.busy.isVisible());
    QVERIFY(f.form->isEnabled());
    QVERIFY(f.find<QPushButton>("Button4")->isEnabled());
}

void PrintingTest::damagedProjectEndsWithTheEngineMessage() {
    Fixture f;
    QFile project(f.workdir.file(kRecord));
    QVERIFY(project.open(QIODevice::WriteOnly | QIODevice::Truncate));
    project.write("<report>\n<page>\n<field x=\"1\" y=\"1\" w=\"9\" h=\"5\" connection=\"RepDataConnection3\" "
                  "name=\"POCET_HL9\"/>\n</page>\n</report>\n");
    project.close();
    f.find<QCheckBox>("cast6")->setChecked(true);
    f.answerFile(f.pdf(QStringLiteral("z.pdf")));
    f.press(f.find<QPushButton>("Button4"));
    QCOMPARE(f.ui.texts(),
             QStringList{QStringLiteral("Chyba v projekte zostavy reporty\\zapisnica.zrp na riadku 3: dátové spojenie "
                                        "„RepDataConnection3“ nemá pole „POCET_HL9“.")});
    QCOMPARE(f.ui.outputRequests, 0);
    QVERIFY(!QFile::exists(f.pdf(QStringLiteral("z.pdf"))));
}

// Error protocol by Button3: header values, the stamp of the check just run, and its findings,
// then a second print whose stamp must differ.
void PrintingTest::errorProtocolToPdf() {
    Fixture f;
    f.answerFile(f.pdf(QStringLiteral("p1.pdf")));
    f.press(f.find<QPushButton>("Button3"));
    QCOMPARE(f.ui.texts(), QStringList());
    QCOMPARE(f.ui.fileRequests.last().fileName, QStringLiteral("chybovy_protokol.pdf"));
    const QString firstStamp = f.stamp();
    const QString text = pdfText(f.pdf(QStringLiteral("p1.pdf")));
    QVERIFY2(text.contains(QStringLiteral("Chybový protokol")), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Obvod :\\s+101\\s+Obec :\\s+500\\s+Okrsok :\\s+3"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Dátum a čas :\\s+") + stampPattern(firstStamp).pattern())));
    // The findings of the check just run, one framed row each (K07: 10+77
    // votes for four seats and 431 valid ballots).
    const int rows = f.form->table(TableId::ChybProtokol).recordCount();
    QVERIFY(rows >= 1);
    QVERIFY(text.contains(QStringLiteral("K07 :")));
    QVERIFY(text.contains(QStringLiteral("Počet platných hlasov získaných všetkými kandidátmi je menší")));

    // A second print once the clock has moved on shows the new time.
    QTRY_VERIFY_WITH_TIMEOUT(dateTimeStamp(QDateTime::currentDateTime()) != firstStamp, 3000);
    f.answerFile(f.pdf(QStringLiteral("p2.pdf")));
    f.press(f.find<QPushButton>("Button3"));
    QVERIFY(f.stamp() != firstStamp);
    QVERIFY(pdfText(f.pdf(QStringLiteral("p2.pdf"))).contains(stampPattern(f.stamp())));
    QVERIFY(!pdfText(f.pdf(QStringLiteral("p2.pdf"))).contains(stampPattern(firstStamp)));
}

// With no queued answer the output dialog is cancelled: no save dialog is shown and nothing is
// reported.
void PrintingTest::cancelledOutputOptionsWriteNothing() {
    Fixture f;
    f.find<QCheckBox>("cast6")->setChecked(true);
    f.press(f.find<QPushButton>("Button4"));  // no answer: the dialog is cancelled
    QCOMPARE(f.ui.outputRequests, 1);
    QCOMPARE(f.ui.texts(), QStringList());
    QVERIFY(f.ui.fileRequests.isEmpty());
    // A cancelled save dialog writes nothing either.
    ReportOutputOptions options;
    options.destination = ReportDestination::File;
    f.ui.outputAnswers.push_back(options);
    f.press(f.find<QPushButton>("Button3"));
    QCOMPARE(f.ui.fileRequests.size(), 1);
    QCOMPARE(f.ui.texts(), QStringList());
    QVERIFY(QDir(f.out.path()).isEmpty());
}

void PrintingTest::previewOpensMaximisedModalAtThreeQuarters() {
    Fixture f;
    // A default-constructed ReportOutputOptions is the preview choice.
    f.ui.outputAnswers.push_back(ReportOutputOptions{});  // preview, the preselected choice
    QString title;
    bool maximised = false;
    bool modal = false;
    double zoom = 0;
    int pages = 0;
    bool seen = false;
    QTimer poll;
    // The preview is modal and opens inside the key press, so the timer inspects it from within
    // its event loop. It waits until pages are rendered, records the dialog's state once, then
    // rejects it so the press can return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview || seen)
            return;
        auto *view = preview->findChild<QPrintPreviewWidget *>();
        if (!view || view->pageCount() == 0)
            return;
        seen = true;
        title = preview->windowTitle();
        maximised = preview->isMaximized();
        modal = preview->isModal();
        zoom = view->zoomFactor();
        pages = view->pageCount();
        preview->reject();
    });
    poll.start(50);
    f.find<QCheckBox>("cast6")->setChecked(true);
    f.press(f.find<QPushButton>("Button4"));
    QTRY_VERIFY(seen);
    QCOMPARE(title, QStringLiteral("Report Preview"));
    QVERIFY(maximised);
    QVERIFY(modal);
    // The preview opens at 75 % zoom.
    QCOMPARE(zoom, 0.75);
    QCOMPARE(pages, 5);
    QCOMPARE(f.ui.texts(), QStringList());
}

// A printer name that does not exist ends the print with a message; the form stays enabled
// afterwards.
void PrintingTest::unknownPrinterIsReported() {
    Fixture f;
    ReportOutputOptions options;
    options.destination = ReportDestination::Printer;
    options.printer = QStringLiteral("Neexistujúca tlačiareň");
    f.ui.outputAnswers.push_back(options);
    f.press(f.find<QPushButton>("Button3"));
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Tlačiareň Neexistujúca tlačiareň nie je dostupná.")});
    QVERIFY(f.form->isEnabled());
}

// A zero-interval poll records each change of the "ReportStatus" label text, skipping repeats. One
// line per generated page shows that the status window is updated page by page.
void PrintingTest::statusWindowCountsThePages() {
    Fixture f;
    f.find<QCheckBox>("cast6")->setChecked(true);
    f.answerFile(f.pdf(QStringLiteral("z.pdf")));
    QStringList seen;
    QString title;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != u"ReportStatus" || !w->isVisible())
                continue;
            title = w->windowTitle();
            const QString text = w->findChild<QLabel *>(QStringLiteral("ReportStatusText"))->text();
            if (seen.isEmpty() || seen.last() != text)
                seen << text;
        }
    });
    // The poll runs only during the press: the fixture settles after each
    // page selection and after the press, and the poll would never let the
    // queue run empty.
    f.selectPage(FormT10::PageOutput, Qt::Key_PageUp);
    // Started after the page selection, because that selection settles and could not finish with
    // the poll running.
    poll.start(0);
    f.pressOnly(f.find<QPushButton>("Button4"));
    // Stopped before settle() for the same reason.
    poll.stop();
    f.settle();
    QCOMPARE(title, QStringLiteral("Report Status"));
    QCOMPARE(seen, (QStringList{QStringLiteral("Generating page 1"), QStringLiteral("Generating page 2"),
                                QStringLiteral("Generating page 3"), QStringLiteral("Generating page 4"),
                                QStringLiteral("Generating page 5")}));
    QCOMPARE(pdfPageCount(f.pdf(QStringLiteral("z.pdf"))), 5);
}

QTEST_MAIN(PrintingTest)
#include "test_printing.moc"
