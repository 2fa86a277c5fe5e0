// Keyboard-only entry of Part I and Part II through the real main window:
// the focus map, the digits-only fields, normalising on exit, the Part II
// check with its single message box, KČ2 and its copy, the state table.
#include "app/focus_tracker.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"
#include "widgets/align_edit.h"
#include "widgets/vote_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Types as a commission member copying a paper form does: straight into the
// field that has the focus, never selecting or clearing it first.
void type(const QString &keys) {
    QVERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), keys);
}

// One key into whatever has the focus; then the queued handlers run.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    WindowFixture::settle();
}

QString selected() {
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return edit ? edit->selectedText() : QStringLiteral("<no edit has the focus>");
}

} // namespace

class KeyboardEntryTest : public QObject {
    Q_OBJECT
private slots:
    void focusMap_data();
    void focusMap();
    void downFromDistrictSwitchesToCounts();
    void enterInsertsNothing();
    void kc2FieldPassesFocusOn();
    void leavingQuickEntryEmptiesIt();
    void wholeRecordByKeyboard();
    void fieldEnteredByKeyboardIsTypedOver_data();
    void fieldEnteredByKeyboardIsTypedOver();
    void mouseClickPlacesCaret();
    void correctionsReplaceTheCount_data();
    void correctionsReplaceTheCount();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void keptCountsKeepTheirKc2();
    void countsWithFindingsInOneBox();
    void protocolModeWritesOneLinePerFinding();
    void pastedTextEndsWithConversionError();
    void closingKeepsWhatIsBeingTyped();
    void countNormalisedOnExit_data();
    void countNormalisedOnExit();
};

void KeyboardEntryTest::focusMap_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const int none = Qt::NoModifier;
    QTest::newRow("area down") << "MaskEdit1" << int(Qt::Key_Down) << none << "MaskEdit2";
    QTest::newRow("area enter") << "MaskEdit1" << int(Qt::Key_Return) << none << "MaskEdit2";
    QTest::newRow("area keypad enter") << "MaskEdit1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "MaskEdit2";
    QTest::newRow("area up stays") << "MaskEdit1" << int(Qt::Key_Up) << none << "MaskEdit1";
    QTest::newRow("municipality up") << "MaskEdit2" << int(Qt::Key_Up) << none << "MaskEdit1";
    QTest::newRow("municipality shift+down") << "MaskEdit2" << int(Qt::Key_Down) << int(Qt::ShiftModifier)
                                             << "MaskEdit3";
    QTest::newRow("district up") << "MaskEdit3" << int(Qt::Key_Up) << none << "MaskEdit2";
    QTest::newRow("entitled up stays") << "MaskEdit4" << int(Qt::Key_Up) << none << "MaskEdit4";
    QTest::newRow("entitled enter") << "MaskEdit4" << int(Qt::Key_Return) << none << "MaskEdit5";
    QTest::newRow("issued up") << "MaskEdit5" << int(Qt::Key_Up) << none << "MaskEdit4";
    QTest::newRow("handed in down") << "MaskEdit6" << int(Qt::Key_Down) << none << "MaskEdit7";
    QTest::newRow("council ctrl+enter") << "MaskEdit7" << int(Qt::Key_Return) << int(Qt::ControlModifier)
                                        << "MaskEdit8";
    QTest::newRow("chairman up") << "MaskEdit8" << int(Qt::Key_Up) << none << "MaskEdit7";
    QTest::newRow("chairman down") << "MaskEdit8" << int(Qt::Key_Down) << none << "Button9";
}

void KeyboardEntryTest::focusMap() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    WindowFixture w;
    w.identify();
    QWidget *start = w.find(from);
    w.focus(start);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    WindowFixture::settle();
    QCOMPARE(focusName(), to);
}

void KeyboardEntryTest::downFromDistrictSwitchesToCounts() {
    WindowFixture w;
    w.identify();
    w.selectPage(FormT10::PageIV, Qt::Key_PageDown);
    QLineEdit *district = w.find<QLineEdit>("MaskEdit3");
    w.focus(district);
    QTest::keyClick(district, Qt::Key_Down);
    WindowFixture::settle();
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), int(FormT10::PageII));
    QCOMPARE(focusName(), QStringLiteral("MaskEdit4"));
}

void KeyboardEntryTest::enterInsertsNothing() {
    WindowFixture w;
    QLineEdit *area = w.find<QLineEdit>("MaskEdit1");
    QCOMPARE(QApplication::focusWidget(), area);  // the first focus, on "0"
    type("1a2-3 ");
    QCOMPARE(area->text(), QStringLiteral("123"));
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(area->text(), QStringLiteral("123"));
    QCOMPARE(focusName(), QStringLiteral("MaskEdit2"));
}

void KeyboardEntryTest::kc2FieldPassesFocusOn() {
    WindowFixture w;
    w.identify();
    QTest::mouseClick(w.find<QLineEdit>("Edit10"), Qt::LeftButton);
    WindowFixture::settle();
    QCOMPARE(focusName(), QStringLiteral("Button8"));
    // Tab from "Časť III.A >>" reaches "Vypočítať" through the KČ2 field.
    QPushButton *next = w.find<QPushButton>("Button9");
    w.focus(next);
    QTest::keyClick(next, Qt::Key_Tab);
    WindowFixture::settle();
    QCOMPARE(focusName(), QStringLiteral("Button8"));
}

void KeyboardEntryTest::leavingQuickEntryEmptiesIt() {
    WindowFixture w;
    w.identify();
    w.find<QPushButton>("Button9")->click();
    WindowFixture::settle();
    QWidget *q = w.find("GroupBox1");  // "Vstup údajov"
    QVERIFY(q->isVisible());
    QLineEdit *candidate = w.find<QLineEdit>("MaskEdit9");
    QLineEdit *votes = w.find<QLineEdit>("MaskEdit10");
    w.focus(candidate);
    QTest::keyClicks(candidate, "41");
    QTest::keyClick(candidate, Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("MaskEdit10"));
    QTest::keyClicks(votes, "17");
    QCOMPARE(candidate->text(), QStringLiteral("41"));
    w.focus(w.find<QLineEdit>("MaskEdit2"));
    QCOMPARE(candidate->text(), QString());
    QCOMPARE(votes->text(), QString());
}

void KeyboardEntryTest::wholeRecordByKeyboard() {
    WindowFixture w;
    // From a fresh start, straight from the paper form: every field shows
    // "0" and what is typed replaces it. Enter walks on.
    const std::pair<QWidget *, QString> part1[] = {
        {w.find("MaskEdit1"), "101"}, {w.find("MaskEdit2"), "500"}, {w.find("MaskEdit3"), "04"}};
    for (const auto &[field, digits] : part1) {
        QCOMPARE(QApplication::focusWidget(), field);
        type(digits);
        press(Qt::Key_Return);
    }
    QCOMPARE(focusName(), QStringLiteral("MaskEdit4"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit1")->text(), QStringLiteral("101"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), QStringLiteral("500"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), QStringLiteral("4"));
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), QStringLiteral("605"));
    QVERIFY(w.ui.texts().isEmpty());

    const QStringList counts = {"100", "080", "80", "75", "78"};
    const QList<QLineEdit *> fields = w.counts();
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(QApplication::focusWidget(), fields[i]);
        type(counts[i]);
        press(Qt::Key_Return);
    }
    QCOMPARE(focusName(), QStringLiteral("Button9"));
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(w.find<QLineEdit>("MaskEdit5")->text(), QStringLiteral("80"));
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("413"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("413"));

    using namespace store::stav;
    const QStringList row = w.fileRow(TableId::Stav);
    QCOMPARE(row.mid(0, 11), (QStringList{"101", "500", "4", "605", "100", "80", "80", "75", "78", "413",
                                          QStringLiteral("Testovce nad Váhom")}));
    // Enter on "Časť III.A >>" goes on to the votes, into the first vote
    // cell, where a typed count replaces the "0" of the cell.
    press(Qt::Key_Return);
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), int(FormT10::PageIIIA));
    QVERIFY(FocusTracker::inside(QApplication::focusWidget(), w.find<TDBGrid1>("DBGrid6")));
    type("12");
    press(Qt::Key_Return);
    QCOMPARE(w.fileRow(TableId::VotesA, 0)[1], QStringLiteral("12"));

    w.restart();
    QCOMPARE(w.find<QLineEdit>("MaskEdit8")->text(), QStringLiteral("78"));
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("413"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("413"));
}

// Every way the keyboard or the program brings the focus into a digit
// field selects its whole text, so typing replaces it.
void KeyboardEntryTest::fieldEnteredByKeyboardIsTypedOver_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    const int none = Qt::NoModifier;
    QTest::newRow("Enter") << "MaskEdit4" << int(Qt::Key_Return) << none << "MaskEdit5";
    QTest::newRow("keypad Enter") << "MaskEdit1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "MaskEdit2";
    QTest::newRow("Down") << "MaskEdit6" << int(Qt::Key_Down) << none << "MaskEdit7";
    QTest::newRow("Up") << "MaskEdit8" << int(Qt::Key_Up) << none << "MaskEdit7";
    QTest::newRow("Tab") << "MaskEdit2" << int(Qt::Key_Tab) << none << "MaskEdit3";
    QTest::newRow("Shift+Tab") << "MaskEdit5" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "MaskEdit4";
    // Down from the district: page "Časť II." is made active, then the count.
    QTest::newRow("page change") << "MaskEdit3" << int(Qt::Key_Down) << none << "MaskEdit4";
    QTest::newRow("quick entry Enter") << "MaskEdit9" << int(Qt::Key_Return) << none << "MaskEdit10";
}

void KeyboardEntryTest::fieldEnteredByKeyboardIsTypedOver() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    WindowFixture w;
    w.identify();
    // Counts of the paper form already in the fields.
    const QStringList counts = {"1000", "800", "790", "750", "780"};
    for (int i = 0; i < 5; ++i)
        w.counts()[i]->setText(counts[i]);
    if (from == u"MaskEdit9") {
        // "Časť III.A >>" opens the page with the quick entry.
        w.focus(w.find("Button9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        WindowFixture::settle();
    } else if (from == u"MaskEdit3") {
        w.selectPage(FormT10::PageIV, Qt::Key_PageDown);
    }
    QWidget *start = w.find(from);
    w.focus(start);
    if (from == u"MaskEdit9") {
        type("41");
        w.find<QLineEdit>("MaskEdit10")->setText("17");
    }
    w.ui.clear();
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    WindowFixture::settle();
    QCOMPARE(focusName(), to);
    auto *target = static_cast<TAlignEdit *>(QApplication::focusWidget());
    const QString before = target->text();
    QVERIFY(!before.isEmpty());
    QCOMPARE(selected(), before);
    type("42");
    QCOMPARE(target->text(), QStringLiteral("42"));
}

void KeyboardEntryTest::mouseClickPlacesCaret() {
    WindowFixture w;
    w.identify();
    QLineEdit *entitled = w.find<QLineEdit>("MaskEdit4");
    entitled->setText("1000");
    QLineEdit *issued = w.find<QLineEdit>("MaskEdit5");
    QTest::mouseClick(issued, Qt::LeftButton, {}, QPoint(issued->width() - 4, issued->height() / 2));
    WindowFixture::settle();
    QCOMPARE(QApplication::focusWidget(), issued);
    QCOMPARE(selected(), QString());
    type("5");
    QCOMPARE(issued->text(), QStringLiteral("05"));
}

// A count corrected by going back to it: what is typed replaces the count
// that was there, and the state table and KČ2 get the corrected figure.
void KeyboardEntryTest::correctionsReplaceTheCount_data() {
    QTest::addColumn<QStringList>("counts");  // typed first, Enter after each
    QTest::addColumn<int>("ups");             // Up presses from the last count
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("kc2");
    QTest::newRow("795 over 790") << QStringList{"1000", "800", "790", "750", "780"} << 2 << "795"
                                  << QStringList{"1000", "800", "795", "750", "780"} << "4125";
    QTest::newRow("1005 over 1000") << QStringList{"1000", "800", "790", "750", "780"} << 4 << "1005"
                                    << QStringList{"1005", "800", "790", "750", "780"} << "4125";
}

void KeyboardEntryTest::correctionsReplaceTheCount() {
    QFETCH(QStringList, counts);
    QFETCH(int, ups);
    QFETCH(QString, correction);
    QFETCH(QStringList, stored);
    QFETCH(QString, kc2);
    WindowFixture w;
    w.identify();
    for (const QString &count : counts) {
        type(count);
        press(Qt::Key_Return);
    }
    QCOMPARE(focusName(), QStringLiteral("Button9"));
    // Back to the last count, then Up to the one to correct.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), QStringLiteral("MaskEdit8"));
    for (int i = 0; i < ups; ++i)
        press(Qt::Key_Up);
    type(correction);
    // Down to the last count and on to the button: the check runs again.
    while (focusName() != u"Button9")
        press(Qt::Key_Down);
    QVERIFY(w.ui.texts().isEmpty());
    const QStringList row = w.fileRow(TableId::Stav);
    QCOMPARE(row.mid(store::stav::POC_OPR_OS, 5), stored);
    QCOMPARE(row[store::stav::KC2], kc2);
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), kc2);
}

// Enter and keypad Enter press the focused push button, as Space does.
void KeyboardEntryTest::enterPressesFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");  // active afterwards
    QTest::addColumn<QString>("kc2");  // shown afterwards
    QTest::newRow("Enter on Časť III.A >>") << "Button9" << int(Qt::Key_Return) << int(FormT10::PageIIIA) << "0";
    QTest::newRow("keypad Enter on Časť III.A >>") << "Button9" << int(Qt::Key_Enter) << int(FormT10::PageIIIA)
                                                   << "0";
    QTest::newRow("Enter on Vypočítať") << "Button8" << int(Qt::Key_Return) << int(FormT10::PageII) << "413";
    QTest::newRow("Enter on Časť III.B >>") << "Button10" << int(Qt::Key_Return) << int(FormT10::PageIIIB) << "0";
    QTest::newRow("Enter on Časť IV. >>") << "Button12" << int(Qt::Key_Enter) << int(FormT10::PageIV) << "0";
}

void KeyboardEntryTest::enterPressesFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, page);
    QFETCH(QString, kc2);
    WindowFixture w;
    w.identify();
    const QStringList counts = {"100", "80", "80", "75", "78"};
    for (int i = 0; i < 5; ++i)
        w.counts()[i]->setText(counts[i]);
    w.find<QLineEdit>("Edit10")->setText("0");
    if (button == u"Button10")
        w.selectPage(FormT10::PageIIIA, Qt::Key_PageDown);
    else if (button == u"Button12")
        w.selectPage(FormT10::PageIIIB, Qt::Key_PageDown);
    w.focus(w.find(button));
    w.ui.clear();
    press(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), page);
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), kc2);
    QVERIFY(w.ui.texts().isEmpty());
    if (page != FormT10::PageII)  // the focus went on into the new page
        QVERIFY(FocusTracker::inside(QApplication::focusWidget(), w.find<QTabWidget>("PageControl1")->currentWidget()));
}

// Each count is kept as soon as it is left, and KČ2 of the kept counts with
// it: a restart never shows counts and a KČ2 that disagree.
void KeyboardEntryTest::keptCountsKeepTheirKc2() {
    WindowFixture w;
    w.identify();
    const QStringList counts = {"100", "80", "80", "75", "78"};
    for (const QString &count : counts) {
        type(count);
        press(Qt::Key_Return);
    }
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("413"));
    // Corrections typed and left without the check running again.
    w.focus(w.find<QLineEdit>("MaskEdit4"));
    type("150");
    press(Qt::Key_Return);
    type("120");
    press(Qt::Key_Return);
    // The screen keeps the last checked KČ2 until the check runs.
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("413"));
    const QStringList row = w.fileRow(TableId::Stav);
    QCOMPARE(row.mid(store::stav::POC_OPR_OS, 5), (QStringList{"150", "120", "80", "75", "78"}));
    QCOMPARE(row[store::stav::KC2], QStringLiteral("503"));

    // As after a kill: no closing handler runs.
    w.restart();
    QCOMPARE(w.find<QLineEdit>("MaskEdit4")->text(), QStringLiteral("150"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit5")->text(), QStringLiteral("120"));
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("503"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("503"));
}

void KeyboardEntryTest::countsWithFindingsInOneBox() {
    WindowFixture w;
    w.identify();
    const QStringList counts = {"80", "100", "110", "120", "130"};
    for (int i = 0; i < 5; ++i)
        w.counts()[i]->setText(counts[i]);
    w.focus(w.find<QLineEdit>("MaskEdit8"));
    w.ui.clear();
    w.focus(w.find<QLineEdit>("MaskEdit7"));
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Information);
    const QString box = w.ui.messages[0].text;
    QVERIFY(box.startsWith(QStringLiteral("K03 : ")));
    QVERIFY(box.indexOf("K04 : ") < box.indexOf("K05 : "));
    QVERIFY(box.indexOf("K05 : ") < box.indexOf("K06 : "));
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("540"));
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::KC2], QStringLiteral("540"));
    // Button8 runs the same check.
    w.ui.clear();
    w.find<QPushButton>("Button8")->click();
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].text, box);
}

void KeyboardEntryTest::protocolModeWritesOneLinePerFinding() {
    WindowFixture w;
    w.identify();
    const QStringList counts = {"80", "100", "90", "90", "90"};
    for (int i = 0; i < 5; ++i)
        w.counts()[i]->setText(counts[i]);
    // Votes that agree with the ballots: the counts give the only finding.
    for (TableId id : {TableId::VotesA, TableId::VotesIV}) {
        store::Table &votes = w.form->table(id);
        votes.first();
        store::updateRow(votes, {{1, QStringLiteral("90")}}, store::SetTextHooks::Skip);
    }
    // The complete check gives the findings of the counts as memo lines.
    w.find<QPushButton>("KontrolaZapisnice")->click();
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(w.find<QTextEdit>("RichEdit1")->toPlainText(),
             QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky   osoby: 80  vyd. obálky: 100"));
    QCOMPARE(w.find<QLineEdit>("Edit10")->text(), QStringLiteral("450"));
}

void KeyboardEntryTest::pastedTextEndsWithConversionError() {
    WindowFixture w;
    w.identify();
    const QStringList before = w.fileRow(TableId::Stav);
    QLineEdit *chairman = w.find<QLineEdit>("MaskEdit8");
    chairman->setText("7x");  // as pasted through the context menu
    w.focus(chairman);
    w.ui.clear();
    w.focus(w.find<QLineEdit>("MaskEdit7"));
    QCOMPARE(w.ui.texts(), QStringList{"'7x' is not a valid integer value"});
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
    QCOMPARE(chairman->text(), QStringLiteral("7x"));
    QCOMPARE(w.fileRow(TableId::Stav), before);
    w.ui.clear();
    w.find<QPushButton>("Button8")->click();
    QCOMPARE(w.ui.texts(), QStringList{"'7x' is not a valid integer value"});
    QCOMPARE(w.fileRow(TableId::Stav), before);
}

void KeyboardEntryTest::closingKeepsWhatIsBeingTyped() {
    WindowFixture w;
    w.identify();
    // A count typed and the window closed while the focus is still in it.
    QLineEdit *issued = w.find<QLineEdit>("MaskEdit5");
    w.focus(issued);
    type("077");
    w.form->close();
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::VYD_OBAL], QStringLiteral("77"));

    // A vote typed into the open cell of a grid, and the window closed.
    w.restart();
    w.identify();
    QTest::keyClick(w.find<QLineEdit>("MaskEdit4"), Qt::Key_Down);  // walk on to the button of page III.A
    QPushButton *next = w.find<QPushButton>("Button9");
    w.focus(next);
    QTest::keyClick(next, Qt::Key_Space);
    WindowFixture::settle();
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), int(FormT10::PageIIIA));
    QTest::keyClicks(QApplication::focusWidget(), "12");
    w.ui.clear();
    w.form->close();
    QCOMPARE(w.fileRow(TableId::VotesA, 0)[1], QStringLiteral("12"));
    w.restart();
    QCOMPARE(w.find<QLineEdit>("MaskEdit5")->text(), QStringLiteral("77"));
}

void KeyboardEntryTest::countNormalisedOnExit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("emptied") << "MaskEdit5" << "" << "0";
    QTest::newRow("leading zeros") << "MaskEdit6" << "000120" << "120";
    QTest::newRow("zero") << "MaskEdit4" << "0" << "0";
}

void KeyboardEntryTest::countNormalisedOnExit() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    WindowFixture w;
    w.identify();
    auto *edit = w.find<QLineEdit>(field);
    w.focus(edit);
    edit->setText(typed);
    w.focus(w.find<QPushButton>("Button8"));
    QCOMPARE(edit->text(), shown);
    QVERIFY(w.ui.texts().isEmpty());
    // Kept at once: the count is there after a restart without any check.
    w.restart();
    QCOMPARE(w.find<QLineEdit>(field)->text(), shown);
}

QTEST_MAIN(KeyboardEntryTest)
#include "test_keyboard_entry.moc"
