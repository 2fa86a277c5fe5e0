// Keyboard-only entry of Part I and Part II through the real main window:
// the focus map, the digits-only fields, normalising on exit, the Part II
// check with its single message box, KČ2 and its copy, the state table.
#include "app/ballot_handlers.h"
#include "app/bottom_panels.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "store/schema.h"
#include "support/window_fixture.h"
#include "widgets/align_edit.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

QWidget *byName(FormT10 *form, const QString &name) {
    auto *w = form->findChild<QWidget *>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Types a count as a user does: select the field's text and type over it.
void typeInto(QWidget *field, const QString &digits) {
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(field, digits);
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
    QWidget *start = byName(w.form.get(), from);
    w.focus(start);
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    WindowFixture::settle();
    QCOMPARE(focusName(), to);
}

void KeyboardEntryTest::downFromDistrictSwitchesToCounts() {
    WindowFixture w;
    w.identify();
    w.form->setActivePage(FormT10::PageIV);
    Part1Panel *p = w.form->part1();
    w.focus(p->MaskEdit3);
    QTest::keyClick(p->MaskEdit3, Qt::Key_Down);
    WindowFixture::settle();
    QCOMPARE(w.form->pages()->currentIndex(), int(FormT10::PageII));
    QCOMPARE(focusName(), QStringLiteral("MaskEdit4"));
}

void KeyboardEntryTest::enterInsertsNothing() {
    WindowFixture w;
    TAlignEdit *area = w.form->part1()->MaskEdit1;
    w.focus(area);
    typeInto(area, "1a2-3 ");
    QCOMPARE(area->text(), QStringLiteral("123"));
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(area->text(), QStringLiteral("123"));
    QCOMPARE(focusName(), QStringLiteral("MaskEdit2"));
}

void KeyboardEntryTest::kc2FieldPassesFocusOn() {
    WindowFixture w;
    w.identify();
    Part2Page *p = w.form->part2();
    QTest::mouseClick(p->Edit10, Qt::LeftButton);
    WindowFixture::settle();
    QCOMPARE(focusName(), QStringLiteral("Button8"));
    // Tab from "Časť III.A >>" reaches "Vypočítať" through the KČ2 field.
    w.focus(p->Button9);
    QTest::keyClick(p->Button9, Qt::Key_Tab);
    WindowFixture::settle();
    QCOMPARE(focusName(), QStringLiteral("Button8"));
}

void KeyboardEntryTest::leavingQuickEntryEmptiesIt() {
    WindowFixture w;
    w.identify();
    w.form->part2()->Button9->click();
    WindowFixture::settle();
    QuickEntryPanel *q = w.form->quickEntry();
    QVERIFY(q->isVisible());
    w.focus(q->MaskEdit9);
    QTest::keyClicks(q->MaskEdit9, "41");
    QTest::keyClick(q->MaskEdit9, Qt::Key_Return);
    QCOMPARE(focusName(), QStringLiteral("MaskEdit10"));
    QTest::keyClicks(q->MaskEdit10, "17");
    QCOMPARE(q->MaskEdit9->text(), QStringLiteral("41"));
    w.focus(w.form->part1()->MaskEdit2);
    QCOMPARE(q->MaskEdit9->text(), QString());
    QCOMPARE(q->MaskEdit10->text(), QString());
}

void KeyboardEntryTest::wholeRecordByKeyboard() {
    WindowFixture w;
    Part1Panel *p1 = w.form->part1();
    w.focus(p1->MaskEdit1);
    // Part I: area, municipality, district; Enter walks on, Down leaves.
    const std::pair<QWidget *, QString> part1[] = {{p1->MaskEdit1, "101"}, {p1->MaskEdit2, "500"}, {p1->MaskEdit3, "04"}};
    for (const auto &[field, digits] : part1) {
        QCOMPARE(QApplication::focusWidget(), field);
        typeInto(field, digits);
        QTest::keyClick(field, Qt::Key_Return);
        WindowFixture::settle();
    }
    QCOMPARE(focusName(), QStringLiteral("MaskEdit4"));
    QCOMPARE(p1->MaskEdit3->text(), QStringLiteral("4"));
    QCOMPARE(p1->Edit3->text(), QStringLiteral("605"));
    QVERIFY(w.ui.texts().isEmpty());

    Part2Page *p2 = w.form->part2();
    const QStringList counts = {"100", "080", "80", "75", "78"};
    TAlignEdit *fields[] = {p2->MaskEdit4, p2->MaskEdit5, p2->MaskEdit6, p2->MaskEdit7, p2->MaskEdit8};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(QApplication::focusWidget(), fields[i]);
        typeInto(fields[i], counts[i]);
        QTest::keyClick(fields[i], Qt::Key_Return);
        WindowFixture::settle();
    }
    QCOMPARE(focusName(), QStringLiteral("Button9"));
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(p2->MaskEdit5->text(), QStringLiteral("80"));
    QCOMPARE(p2->Edit10->text(), QStringLiteral("413"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("413"));

    using namespace store::stav;
    const QStringList row = w.fileRow(TableId::Stav);
    QCOMPARE(row.mid(0, 11), (QStringList{"101", "500", "4", "605", "100", "80", "80", "75", "78", "413",
                                          QStringLiteral("Testovce nad Váhom")}));
    // Enter on "Časť III.A >>" goes on to the votes.
    QTest::keyClick(p2->Button9, Qt::Key_Space);
    WindowFixture::settle();
    QCOMPARE(w.form->pages()->currentIndex(), int(FormT10::PageIIIA));

    w.restart();
    QCOMPARE(w.form->part2()->MaskEdit8->text(), QStringLiteral("78"));
    QCOMPARE(w.form->part2()->Edit10->text(), QStringLiteral("413"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("413"));
}

void KeyboardEntryTest::countsWithFindingsInOneBox() {
    WindowFixture w;
    w.identify();
    Part2Page *p = w.form->part2();
    const QStringList counts = {"80", "100", "110", "120", "130"};
    TAlignEdit *fields[] = {p->MaskEdit4, p->MaskEdit5, p->MaskEdit6, p->MaskEdit7, p->MaskEdit8};
    for (int i = 0; i < 5; ++i)
        fields[i]->setText(counts[i]);
    w.focus(p->MaskEdit8);
    w.ui.clear();
    w.focus(p->MaskEdit7);
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Information);
    const QString box = w.ui.messages[0].text;
    QVERIFY(box.startsWith(QStringLiteral("K03 : ")));
    QVERIFY(box.indexOf("K04 : ") < box.indexOf("K05 : "));
    QVERIFY(box.indexOf("K05 : ") < box.indexOf("K06 : "));
    QCOMPARE(p->Edit10->text(), QStringLiteral("540"));
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::KC2], QStringLiteral("540"));
    // Button8 runs the same check.
    w.ui.clear();
    p->Button8->click();
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].text, box);
}

void KeyboardEntryTest::protocolModeWritesOneLinePerFinding() {
    WindowFixture w;
    w.identify();
    Part2Page *p = w.form->part2();
    p->MaskEdit4->setText("80");
    p->MaskEdit5->setText("100");
    p->MaskEdit6->setText("90");
    p->MaskEdit7->setText("90");
    p->MaskEdit8->setText("90");
    w.form->ballots()->kc2_kontrola(entry::CheckMode::Protocol);
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(w.form->protocol()->RichEdit1->toPlainText(),
             QStringLiteral("K03 : Počet oprávnených osôb je menší ako počet voličov ktorým boli vydané obálky   osoby: 80  vyd. obálky: 100"));
    QCOMPARE(p->Edit10->text(), QStringLiteral("450"));
}

void KeyboardEntryTest::pastedTextEndsWithConversionError() {
    WindowFixture w;
    w.identify();
    Part2Page *p = w.form->part2();
    const QStringList before = w.fileRow(TableId::Stav);
    p->MaskEdit8->setText("7x");  // as pasted through the context menu
    w.focus(p->MaskEdit8);
    w.ui.clear();
    w.focus(p->MaskEdit7);
    QCOMPARE(w.ui.texts(), QStringList{"'7x' is not a valid integer value"});
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
    QCOMPARE(p->MaskEdit8->text(), QStringLiteral("7x"));
    QCOMPARE(w.fileRow(TableId::Stav), before);
    w.ui.clear();
    p->Button8->click();
    QCOMPARE(w.ui.texts(), QStringList{"'7x' is not a valid integer value"});
    QCOMPARE(w.fileRow(TableId::Stav), before);
}

void KeyboardEntryTest::closingKeepsWhatIsBeingTyped() {
    WindowFixture w;
    w.identify();
    // A count typed and the window closed while the focus is still in it.
    TAlignEdit *issued = w.form->part2()->MaskEdit5;
    w.focus(issued);
    typeInto(issued, "077");
    w.form->close();
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::VYD_OBAL], QStringLiteral("77"));

    // A vote typed into the open cell of a grid, and the window closed.
    w.restart();
    w.identify();
    QTest::keyClick(w.form->part2()->MaskEdit4, Qt::Key_Down);  // walk on to the button of page III.A
    w.focus(w.form->part2()->Button9);
    QTest::keyClick(w.form->part2()->Button9, Qt::Key_Space);
    WindowFixture::settle();
    QCOMPARE(w.form->pages()->currentIndex(), int(FormT10::PageIIIA));
    QTest::keyClicks(QApplication::focusWidget(), "12");
    w.ui.clear();
    w.form->close();
    QCOMPARE(w.fileRow(TableId::VotesA, 0)[1], QStringLiteral("12"));
    w.restart();
    QCOMPARE(w.form->part2()->MaskEdit5->text(), QStringLiteral("77"));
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
    auto *edit = static_cast<TAlignEdit *>(byName(w.form.get(), field));
    w.focus(edit);
    edit->setText(typed);
    w.focus(w.form->part2()->Button8);
    QCOMPARE(edit->text(), shown);
    QVERIFY(w.ui.texts().isEmpty());
    // Kept at once: the count is there after a restart without any check.
    w.restart();
    QCOMPARE(static_cast<TAlignEdit *>(byName(w.form.get(), field))->text(), shown);
}

QTEST_MAIN(KeyboardEntryTest)
#include "test_keyboard_entry.moc"
