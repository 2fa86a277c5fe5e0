// The frame of the main window: fixed size and pages, the page-change rules,
// the next-part buttons, the busy window and the clock.
#include "app/busy_window.h"
#include "app/focus_tracker.h"
#include "store/schema.h"
#include "support/window_fixture.h"
#include "widgets/vote_grid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;

namespace {

// "Vstup údajov", the quick entry below the pages.
QWidget *quickEntry(const WindowFixture &w) { return w.find("GroupBox1"); }

} // namespace

// Each slot makes its own WindowFixture, and no state is shared through members of this class.
class PageFlowTest : public QObject {
    Q_OBJECT
private slots:
    void windowFrame();
    void nextPartButtonsAndQuickEntry();
    void selectingTabRunsRules();
    void protocolPageNeedsCorrectIdentification_data();
    void protocolPageNeedsCorrectIdentification();
    void pageShortcuts();
    void pageSelectionTakesTheFocusFromAnywhere_data();
    void pageSelectionTakesTheFocusFromAnywhere();
    void busyWindow();
    void clockTicks();
};

void PageFlowTest::windowFrame() {
    WindowFixture w;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("ZENTA 2005 ZIVAZE"));
    QCOMPARE(w.form->size(), QSize(824, 552));
    // Equal minimum and maximum sizes keep the window at the fixed 824 x 552.
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->count(), 8);
    const QStringList captions = {"Časť II.", "Časť III.A", "Časť III.B", "Časť IV.",
                                  "Protokol o kontrole zápisnice", "Príprava zápisnice",
                                  "Tlačené výstupy / EXPORT súborov", "Vstupné databázy"};
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(pages->tabText(i), captions[i]);
        QCOMPARE(pages->isTabVisible(i), i != FormT10::PageHeader);
    }
    QVERIFY(!pages->isTabEnabled(FormT10::PageHeader));
    QCOMPARE(pages->currentIndex(), int(FormT10::PageII));
    QVERIFY(!quickEntry(w)->isVisible());
    // The window starts with the focus in the area field, MaskEdit1.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit1")));
}

void PageFlowTest::nextPartButtonsAndQuickEntry() {
    WindowFixture w;
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    w.find<QPushButton>("Button9")->click();
    // settle() lets the queued handlers of the click run before the page and the quick entry are
    // checked.
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIA));
    QVERIFY(quickEntry(w)->isVisible());
    w.find<QPushButton>("Button10")->click();
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIB));
    QVERIFY(quickEntry(w)->isVisible());
    w.find<QPushButton>("Button12")->click();
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIV));
    // The quick entry is shown only with pages III.A and III.B, and page IV hides it again.
    QVERIFY(!quickEntry(w)->isVisible());
    QVERIFY(w.ui.texts().isEmpty());
}

void PageFlowTest::selectingTabRunsRules() {
    WindowFixture w;
    w.identify();
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    QTabBar *bar = pages->tabBar();
    // Clicks the centre of the tab's rectangle, the way a user selects a page, so the page-change
    // rules run.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(FormT10::PageIIIB).center());
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIB));
    QVERIFY(quickEntry(w)->isVisible());
    // The focus entering page II hides the box even without the rules: Enter
    // in the district box makes page II active from code and moves on to the
    // first count.
    w.focus(w.find<QLineEdit>("MaskEdit3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageII));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit4")));
    QVERIFY(!quickEntry(w)->isVisible());
    QVERIFY(w.ui.texts().isEmpty());
}

void PageFlowTest::protocolPageNeedsCorrectIdentification_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("obec");
    QTest::addColumn<bool>("completeCheck");
    // Only area 101 with municipality 500 counts as a correct header; the district is 1 in every
    // row.
    QTest::newRow("correct") << "101" << "500" << true;
    QTest::newRow("unknown municipality") << "101" << "999" << false;
    QTest::newRow("wrong area") << "102" << "500" << false;
}

void PageFlowTest::protocolPageNeedsCorrectIdentification() {
    QFETCH(QString, area);
    QFETCH(QString, obec);
    QFETCH(bool, completeCheck);
    WindowFixture w;
    w.find<QLineEdit>("MaskEdit1")->setText(area);
    w.find<QLineEdit>("MaskEdit2")->setText(obec);
    w.find<QLineEdit>("MaskEdit3")->setText("1");
    // An old line in the memo lets the failing rows show that the memo is emptied.
    w.find<QTextEdit>("RichEdit1")->setPlainText("stary riadok");

    QTabBar *bar = w.find<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(FormT10::PageProtocol).center());
    WindowFixture::settle();

    // The chlavicka box shows whether the complete check ran.
    QCOMPARE(w.find<QCheckBox>("chlavicka")->isChecked(), completeCheck);
    if (completeCheck) {
        QVERIFY(w.ui.texts().isEmpty());
        // The complete check ran: the memo ends with its verdict.
        QVERIFY(w.find<QTextEdit>("RichEdit1")->toPlainText().endsWith(QStringLiteral("BEZ CHÝB")));
    } else {
        QCOMPARE(w.ui.texts().last(), QStringLiteral("Nemáte dobre vyplnenú hlavičku"));
        // A failed header gives one plain message and an empty memo.
        QCOMPARE(w.ui.messages.last().kind, MessageKind::Plain);
        QCOMPARE(w.find<QTextEdit>("RichEdit1")->toPlainText(), QString());
    }
}

void PageFlowTest::pageShortcuts() {
    WindowFixture w;
    w.identify();  // the focus is on page II now
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    w.find<QPushButton>("Button9")->click();  // page III.A, focus follows into its grid
    WindowFixture::settle();
    // Sends a key to whatever has the focus, then settles so the page rules run before the next
    // check.
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        WindowFixture::settle();
    };
    QVERIFY(FocusTracker::inside(QApplication::focusWidget(), w.find("TabSheet3")));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIB));
    QVERIFY(quickEntry(w)->isVisible());  // the page rules ran
    QVERIFY2(FocusTracker::inside(QApplication::focusWidget(), w.find("TabSheet6")), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() + "/" + QApplication::focusWidget()->metaObject()->className() : QString("none")));
    // Ctrl+Tab moves to the next page just as Ctrl+PageDown does.
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIV));
    // Clears earlier messages so the check that runs on entering the protocol page is judged on
    // its own.
    w.ui.clear();
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageProtocol));
    QVERIFY(w.find<QTextEdit>("RichEdit1")->toPlainText().endsWith(QStringLiteral("BEZ CHÝB")));
    press(Qt::Key_PageDown, Qt::ControlModifier);  // the hidden header page is skipped
    QCOMPARE(pages->currentIndex(), int(FormT10::PageOutput));
    press(Qt::Key_PageDown, Qt::ControlModifier);
    // From the output page, two more presses reach the codelist page and then wrap round to page
    // II.
    press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageII));
    // Ctrl+PageUp from page II wraps backwards to the last page, the codelists.
    press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageCodelists));
}

// A page the user selects, by the keyboard or a tab click, takes the focus
// into its first control (the first vote cell on the vote pages) from
// wherever it was; what is typed next lands there and never in Part I.
void PageFlowTest::pageSelectionTakesTheFocusFromAnywhere_data() {
    QTest::addColumn<QString>("from");  // control with the focus
    QTest::addColumn<bool>("byClick");  // a tab click, otherwise Ctrl+PgDown
    QTest::newRow("quick entry, Ctrl+PgDown") << "MaskEdit9" << false;
    QTest::newRow("quick entry votes, Ctrl+PgDown") << "MaskEdit10" << false;
    QTest::newRow("quick entry, tab click") << "MaskEdit9" << true;
    QTest::newRow("Part I, Ctrl+PgDown") << "MaskEdit1" << false;
    QTest::newRow("Part I, tab click") << "MaskEdit3" << true;
}

void PageFlowTest::pageSelectionTakesTheFocusFromAnywhere() {
    QFETCH(QString, from);
    QFETCH(bool, byClick);
    WindowFixture w;
    w.identify();
    w.find<QLineEdit>("MaskEdit8")->setText("100");  // valid chairman ballots
    w.find<QPushButton>("Button10")->click();  // page III.B with its quick entry
    WindowFixture::settle();
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIB));
    QWidget *start = w.find(from);
    w.focus(start);
    w.ui.clear();
    if (byClick) {
        QTabBar *bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(FormT10::PageIV).center());
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    }
    WindowFixture::settle();
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIV));
    QVERIFY(!quickEntry(w)->isVisible());
    TDBGrid1 *grid = w.find<TDBGrid1>("DBGrid8");
    QVERIFY2(FocusTracker::inside(QApplication::focusWidget(), grid),
             qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")));
    // Column 1 is the vote column of the grid, the same one the table rows are read from at index
    // 1.
    QCOMPARE(grid->currentIndex().column(), 1);

    // The chairman's vote typed straight away reaches the grid.
    QTest::keyClicks(QApplication::focusWidget(), "57");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WindowFixture::settle();
    // After Return the grid's current cell is one row lower, so the typed vote is looked for in
    // the row before it.
    QCOMPARE(w.fileRow(store::TableId::VotesIV, grid->currentIndex().row() - 1)[1], QStringLiteral("57"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit1")->text(), QStringLiteral("101"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), QStringLiteral("500"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), QStringLiteral("3"));
    QVERIFY(w.ui.texts().isEmpty());
}

void PageFlowTest::busyWindow() {
    WindowFixture w;
    BusyWindow busy;
    w.form->setBusyWindow(&busy);
    // on shows the busy window with the text Pracujem... and disables the main window.
    w.form->pracujem_1("on");
    QVERIFY(busy.isVisible());
    QVERIFY(!w.form->isEnabled());
    QCOMPARE(busy.text(), QStringLiteral("Pracujem..."));
    QCOMPARE(busy.size(), QSize(400, 110));
    // Any other text only replaces what the busy window shows.
    w.form->pracujem_1("Exportujem ...");
    QCOMPARE(busy.text(), QStringLiteral("Exportujem ..."));
    w.ui.clear();
    // off pauses for 500 ms, as recorded in ui.pauses, then hides the busy window and enables the
    // main window again.
    w.form->pracujem_1("off");
    QCOMPARE(w.ui.pauses, QList<int>{500});
    QVERIFY(!busy.isVisible());
    QVERIFY(w.form->isEnabled());
    QCOMPARE(busy.text(), QStringLiteral("Exportujem ..."));  // kept until the next "on"
    w.form->pracujem_1("on");
    QCOMPARE(busy.text(), QStringLiteral("Pracujem..."));
    // Switches off again so the fixture's window is not left disabled.
    w.form->pracujem_1("off");
}

void PageFlowTest::clockTicks() {
    WindowFixture w;
    QLineEdit *clock = w.find<QLineEdit>("akt_cas");
    // Expects the day, month and four-digit year with dots, a comma and two spaces, then
    // hours:minutes.seconds.
    static const QRegularExpression format(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4},  \\d\\d:\\d\\d\\.\\d\\d$"));
    // Retries for up to 3000 ms, since a timer fills the clock after the window starts.
    QTRY_VERIFY_WITH_TIMEOUT(format.match(clock->text()).hasMatch(), 3000);
}

// A full application is needed because the tests drive real widgets, focus and mouse events.
QTEST_MAIN(PageFlowTest)
#include "test_page_flow.moc"
#include "widgets/vote_grid.h"
