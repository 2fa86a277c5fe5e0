// The two entry widgets: the digits-only edit and the vote grid.

#include "widgets/align_edit.h"
#include "widgets/vote_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <memory>

using zenta::TAlignEdit;
using zenta::TDBGrid1;

namespace {

// One key press as a keyboard sends it: the key, its modifiers and the text
// it types (empty for keys that type nothing).
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
};
using Strokes = QList<Stroke>;

// Builds the stroke a keyboard would send for one ASCII character. Digits and letters are offsets
// from Key_0 and Key_A, with letters uppercased first, so 'b' gives Key_A+1, that is Key_B, and
// text "b". Characters not matched keep Key_unknown but still carry their text, so the widget sees
// what would be typed.
Stroke typed(char c) {
    const QChar ch = QLatin1Char(c);
    Qt::Key key = Qt::Key_unknown;
    if (ch.isDigit())
        key = Qt::Key(Qt::Key_0 + (c - '0'));
    else if (ch.isLetter())
        key = Qt::Key(Qt::Key_A + (ch.toUpper().toLatin1() - 'A'));
    else if (c == '-')
        key = Qt::Key_Minus;
    else if (c == '+')
        key = Qt::Key_Plus;
    else if (c == ' ')
        key = Qt::Key_Space;
    else if (c == ',')
        key = Qt::Key_Comma;
    else if (c == '.')
        key = Qt::Key_Period;
    return {key, Qt::NoModifier, QString(ch)};
}

// Reads up to the terminating NUL and makes one stroke per character: "12a" gives three strokes,
// for '1', '2' and 'a'.
Strokes typedText(const char *s) {
    Strokes strokes;
    for (; *s; ++s)
        strokes << typed(*s);
    return strokes;
}

// Ctrl with a letter: a control character where the platform reports one,
// the plain letter under the offscreen test platform. Both must be dropped.
Stroke ctrl(char letter, bool controlCharacter) {
    // The control character is the letter's alphabet position plus one: 'v' has offset 21, so the
    // text is QChar(22), while the key stays Key_A+21.
    const int offset = letter - 'a';
    return {Qt::Key(Qt::Key_A + offset), Qt::ControlModifier,
            controlCharacter ? QString(QChar(offset + 1)) : QString(QLatin1Char(letter))};
}

// Defaults suit keys that type nothing, such as arrows, Home and Down: no modifiers and empty
// text.
Stroke key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString()) {
    return {k, modifiers, text};
}

// Each stroke is sent as a press then a release straight to the widget, so no focus or shown
// window is needed. The text goes in explicitly, which lets a stroke carry "č" with Key_unknown.
void send(QWidget *w, const Strokes &strokes) {
    for (const Stroke &s : strokes) {
        QTest::sendKeyEvent(QTest::Press, w, s.key, s.text, s.modifiers);
        QTest::sendKeyEvent(QTest::Release, w, s.key, s.text, s.modifiers);
    }
}

// Leftmost column of the rendered edit that holds text pixels.
int leftmostInk(QWidget *edit) {
    // Renders the edit into an image and takes the background from the middle column at row 3. It
    // then scans columns 4 to width-4, top to bottom over the middle half of the height. The first
    // pixel whose gray level is more than 80 below the background's counts as ink. Returns -1 when
    // no column qualifies.
    const QImage image = edit->grab().toImage();
    const QRgb background = image.pixel(image.width() / 2, 3);
    const int top = image.height() / 4, bottom = image.height() * 3 / 4;
    for (int x = 4; x < image.width() - 4; ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(image.pixel(x, y)) < qGray(background) - 80)
                return x;
    return -1;
}

// An editor that lets the arrows go at the ends of its text, with Ctrl, or
// when everything is selected, as the editor of an ordinary data grid does:
// those arrows travel on to the grid.
class PassingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // When the key is ignored, Qt hands it on to the parent widget, which is the grid's viewport.
    // Only Left and Right are ever ignored: with Ctrl, when all text is selected, or when the
    // caret is already at the end the arrow points past.
    void keyPressEvent(QKeyEvent *e) override {
        const bool left = e->key() == Qt::Key_Left, right = e->key() == Qt::Key_Right;
        if ((left || right) &&
            ((e->modifiers() & Qt::ControlModifier) || selectedText() == text() ||
             (left && cursorPosition() == 0) || (right && cursorPosition() == text().size()))) {
            // Marking the event ignored is what lets the arrow travel on; returning before the
            // base handler keeps the caret and selection where they were.
            e->ignore();
            return;
        }
        // Every other key, and arrows inside the text, get ordinary line-edit handling.
        QLineEdit::keyPressEvent(e);
    }
};

class PassingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Option and index are not used, so every cell gets the same kind of editor, parented to the
    // widget the view supplies.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
        return new PassingEdit(parent);
    }
};

} // namespace

// Registering the types with the meta-type system is what lets QTest::addColumn and QFETCH carry
// strokes in data rows.
Q_DECLARE_METATYPE(Stroke)
Q_DECLARE_METATYPE(Strokes)

class TestWidgets : public QObject {
    Q_OBJECT

private slots:
    // Registers the list type at run time before any data function uses it.
    void initTestCase();

    void alignEditKeys_data();
    void alignEditKeys();
    void alignEditProgramTextIsNotFiltered();
    void alignEditContextMenuPasteIsNotFiltered();
    void alignEditReportsEveryKeyDown();
    void alignEditRealignsShownText();
    void alignEditSelectsOnKeyboardFocus_data();
    void alignEditSelectsOnKeyboardFocus();

    void gridIgnoresHorizontalArrows_data();
    void gridIgnoresHorizontalArrows();
    void gridEditorArrowsStayInCell_data();
    void gridEditorArrowsStayInCell();
    void gridEditorMovesCaretWithinText();
    void gridOtherKeysNavigate_data();
    void gridOtherKeysNavigate();

private:
    // The model is declared before the view, so the view, which points at the model, is destroyed
    // first.
    struct Grid {
        QStandardItemModel model{5, 4};
        TDBGrid1 view;
    };
    // Returned on the heap because Grid holds QObjects, which cannot be copied or moved.
    std::unique_ptr<Grid> makeGrid(bool passingEditor = false);
};

void TestWidgets::initTestCase() {
    qRegisterMetaType<Strokes>();
}

// Each row gives the starting text, the maximum length, what the clipboard holds, the keys sent
// and the text expected afterwards.
void TestWidgets::alignEditKeys_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("expected");

    // Starting empty, "12a-3" inserts 1, 2 and 3 while 'a' and '-' are dropped, leaving "123".
    QTest::newRow("digits pass, letter and minus are dropped") << "" << 6 << "" << typedText("12a-3") << "123";
    QTest::newRow("blank, plus, comma, full stop are dropped") << "7" << 6 << "" << typedText(" +,.") << "7";
    QTest::newRow("Slovak letter is dropped")
        << "1" << 6 << "" << Strokes{key(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("č")), typed('2')}
        << "12";
    QTest::newRow("capital Slovak letter with Shift is dropped")
        << "" << 6 << "" << Strokes{key(Qt::Key_unknown, Qt::ShiftModifier, QStringLiteral("Ž"))} << "";
    QTest::newRow("keypad digits pass")
        << "" << 6 << "" << Strokes{key(Qt::Key_4, Qt::KeypadModifier, QStringLiteral("4"))} << "4";
    // setText leaves the caret at the end of "123", so Backspace removes the '3'.
    QTest::newRow("Backspace deletes")
        << "123" << 6 << "" << Strokes{key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"))} << "12";
    // Home moves the caret to the start, so Delete removes the '1' and leaves "23".
    QTest::newRow("Delete deletes") << "123" << 6 << ""
                                    << Strokes{key(Qt::Key_Home), key(Qt::Key_Delete, Qt::NoModifier,
                                                                          QString(QChar(0x7f)))}
                                    << "23";
    // Left puts the caret between '1' and '3' of "13", so the typed '2' lands in the middle.
    QTest::newRow("arrows move the caret") << "13" << 6 << "" << (Strokes{key(Qt::Key_Left)} << typed('2'))
                                           << "123";
    QTest::newRow("Enter inserts nothing")
        << "5" << 6 << "" << Strokes{key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"))} << "5";
    // The clipboard holds "456", so any paste would show in the result.
    QTest::newRow("Ctrl+V pastes nothing (control character)") << "1" << 6 << "456" << Strokes{ctrl('v', true)}
                                                               << "1";
    QTest::newRow("Ctrl+V pastes nothing (plain letter)") << "1" << 6 << "456" << Strokes{ctrl('v', false)} << "1";
    // Shift+Home from the end selects all of "123"; neither form of Ctrl+X may remove it.
    QTest::newRow("Ctrl+X cuts nothing")
        << "123" << 6 << ""
        << Strokes{key(Qt::Key_Home, Qt::ShiftModifier), ctrl('x', true), ctrl('x', false)} << "123";
    QTest::newRow("Ctrl+Z undoes nothing") << "" << 6 << "" << (typedText("12") << ctrl('z', true) << ctrl('z', false))
                                           << "12";
    // With a maximum of 3, the fourth digit is refused and "123" is kept.
    QTest::newRow("maximum length holds") << "" << 3 << "" << typedText("1234") << "123";
}

// The clipboard is set before the edit exists so the Ctrl+V rows have something they could paste.
void TestWidgets::alignEditKeys() {
    QFETCH(QString, initial);
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(Strokes, strokes);
    QFETCH(QString, expected);

    QApplication::clipboard()->setText(clipboard);
    TAlignEdit edit;
    edit.setMaxLength(maxLength);
    edit.setText(initial);  // caret at the end
    send(&edit, strokes);
    QCOMPARE(edit.text(), expected);
}

// setText goes round the key filter, so letters, minus, a blank and "č" all stay.
void TestWidgets::alignEditProgramTextIsNotFiltered() {
    TAlignEdit edit;
    edit.setText(QStringLiteral("a-1 č"));
    QCOMPARE(edit.text(), QStringLiteral("a-1 č"));
}

// The standard context menu belongs to the caller, hence the unique_ptr. Its paste action is found
// by its untranslated "&Paste" text. Since setText put the caret after "9", the paste appends to
// give "9x-1", letters and minus included.
void TestWidgets::alignEditContextMenuPasteIsNotFiltered() {
    QApplication::clipboard()->setText(QStringLiteral("x-1"));
    TAlignEdit edit;
    edit.setText(QStringLiteral("9"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QAction *paste = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    paste->trigger();
    QCOMPARE(edit.text(), QStringLiteral("9x-1"));
}

void TestWidgets::alignEditReportsEveryKeyDown() {
    // The entry flow reads Enter, Up and Down in key-down handlers, so a
    // dropped character must still be seen as a key press.
    TAlignEdit edit;
    // Each captured signal carries the key code first and the modifiers second.
    QSignalSpy spy(&edit, &TAlignEdit::keyDown);
    send(&edit, {key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")), typed('a'), key(Qt::Key_Down),
                 ctrl('v', true)});
    QList<int> keys;  // the modifier keys pressed on the way are left out
    Qt::KeyboardModifiers lastModifiers;
    for (const QList<QVariant> &args : spy) {
        const int k = args.at(0).toInt();
        if (k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt)
            continue;
        keys << k;
        lastModifiers = args.at(1).value<Qt::KeyboardModifiers>();
    }
    // Return, 'a' and Down have no modifiers, so the last kept entry is the Ctrl+V stroke with
    // ControlModifier. None of the four inserts text, so the edit stays empty.
    QCOMPARE(keys, (QList<int>{Qt::Key_Return, Qt::Key_A, Qt::Key_Down, Qt::Key_V}));
    QCOMPARE(lastModifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
    QCOMPARE(edit.text(), QString());
}

void TestWidgets::alignEditRealignsShownText() {
    TAlignEdit edit;
    QCOMPARE(edit.alignment(), TAlignEdit::LeftJustify);
    QCOMPARE(edit.property("alignment").value<TAlignEdit::Alignment>(), TAlignEdit::LeftJustify);
    // A width of 160 separates the three positions by ink: left-justified ink starts before column
    // 20, right-justified after 100, and centred in between.
    edit.resize(160, 24);
    edit.setText(QStringLiteral("123"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // The window's first focus selects the text; the caret is placed after it.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    // Moving the caret to 1 drops the focus selection; the caret is then checked to survive each
    // realignment unchanged.
    edit.setCursorPosition(1);
    const int leftInk = leftmostInk(&edit);
    QVERIFY(leftInk >= 0 && leftInk < 20);

    // The text and caret must stay as they were, the underlying QLineEdit must align right, and a
    // grab straight afterwards must already show the new position.
    edit.setAlignment(TAlignEdit::RightJustify);
    QCOMPARE(edit.text(), QStringLiteral("123"));
    QCOMPARE(edit.cursorPosition(), 1);
    QVERIFY(edit.QLineEdit::alignment() & Qt::AlignRight);
    QVERIFY2(leftmostInk(&edit) > 100, "the text is drawn at the right edge at once");

    // Going through the property system checks that the alignment property is writable with a
    // variant of TAlignEdit::Alignment.
    edit.setProperty("alignment", QVariant::fromValue(TAlignEdit::Center));
    QCOMPARE(edit.alignment(), TAlignEdit::Center);
    const int centred = leftmostInk(&edit);
    QVERIFY(centred > leftInk + 20 && centred < 100);
    QCOMPARE(edit.text(), QStringLiteral("123"));
}

// The focus brought in by the keyboard or the program selects the whole
// text; the mouse, a closed popup, and the return to the window of the field
// that had the focus when the window was left do not.
void TestWidgets::alignEditSelectsOnKeyboardFocus_data() {
    QTest::addColumn<int>("lastLeft");  // reason the focus last left, -1: never had it
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("selects");
    // never skips the priming focus entirely. moved and window are the reasons the focus last left
    // the field.
    const int never = -1, moved = Qt::OtherFocusReason, window = Qt::ActiveWindowFocusReason;
    QTest::newRow("Tab") << never << int(Qt::TabFocusReason) << true;
    QTest::newRow("Shift+Tab") << moved << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("program, Enter, arrows") << moved << int(Qt::OtherFocusReason) << true;
    QTest::newRow("buddy shortcut") << moved << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("first focus of the window") << never << window << true;
    QTest::newRow("chosen while a box was up") << moved << window << true;
    // The field lost the focus to another window and gets it back the same way, which is the only
    // window-reason row that must not select.
    QTest::newRow("back after a box") << window << window << false;
    QTest::newRow("mouse") << moved << int(Qt::MouseFocusReason) << false;
    QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << int(Qt::PopupFocusReason) << false;
}

// Priming sends a mouse FocusIn, which does not select, then a FocusOut with the row's reason, so
// the edit knows how the focus last left. The caret is then put at 1. A selecting FocusIn selects
// "790" and leaves the caret at 3; a non-selecting one leaves no selection and the caret at 1.
void TestWidgets::alignEditSelectsOnKeyboardFocus() {
    QFETCH(int, lastLeft);
    QFETCH(int, reason);
    QFETCH(bool, selects);
    TAlignEdit edit;
    edit.setText(QStringLiteral("790"));
    if (lastLeft >= 0) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(&edit, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(lastLeft));
        QApplication::sendEvent(&edit, &out);
    }
    edit.setCursorPosition(1);
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(&edit, &in);
    QCOMPARE(edit.selectedText(), selects ? QStringLiteral("790") : QString());
    QCOMPARE(edit.cursorPosition(), selects ? 3 : 1);
}

// Cell (r, c) holds 100 + 10r + c, so the starting cell (2, 1) reads "121". Starting there leaves
// room to move in every direction.
std::unique_ptr<TestWidgets::Grid> TestWidgets::makeGrid(bool passingEditor) {
    auto grid = std::make_unique<Grid>();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            grid->model.setItem(r, c, new QStandardItem(QString::number(100 + r * 10 + c)));
    grid->view.setModel(&grid->model);
    // The delegate is parented to the view so it is deleted with it.
    if (passingEditor)
        grid->view.setItemDelegate(new PassingDelegate(&grid->view));
    grid->view.resize(420, 260);
    grid->view.show();
    grid->view.setCurrentIndex(grid->model.index(2, 1));
    return grid;
}

// Adds 16 rows: Left and Right, each with the 8 combinations of three modifier bits. Bit 0 is
// Shift, bit 1 Ctrl and bit 2 Alt, so combination 5 with Left makes the row "Shift+Alt+Left", and
// combination 0 is plain "Left".
static void addArrowRows() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifier mods[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right}) {
        for (int combination = 0; combination < 8; ++combination) {
            Qt::KeyboardModifiers m;
            QStringList names;
            for (int bit = 0; bit < 3; ++bit)
                if (combination & (1 << bit)) {
                    m |= mods[bit];
                    names << QStringList{QStringLiteral("Shift"), QStringLiteral("Ctrl"), QStringLiteral("Alt")}[bit];
                }
            names << (k == Qt::Key_Left ? QStringLiteral("Left") : QStringLiteral("Right"));
            QTest::newRow(qPrintable(names.join(QLatin1Char('+')))) << int(k) << m;
        }
    }
}

void TestWidgets::gridIgnoresHorizontalArrows_data() { addArrowRows(); }

// A horizontal arrow sent to the grid itself, with any modifiers, must move neither the current
// cell nor the selection.
void TestWidgets::gridIgnoresHorizontalArrows() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto grid = makeGrid();
    const QModelIndexList selectedBefore = grid->view.selectionModel()->selectedIndexes();
    QTest::keyClick(&grid->view, Qt::Key(key), modifiers);
    QCOMPARE(grid->view.currentIndex(), grid->model.index(2, 1));
    QCOMPARE(grid->view.selectionModel()->selectedIndexes(), selectedBefore);
}

void TestWidgets::gridEditorArrowsStayInCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("selectAll");  // otherwise the caret is at the end or the start
    const auto add = [](const char *name, Qt::Key k, Qt::KeyboardModifiers m, bool all) {
        QTest::newRow(name) << int(k) << m << all;
    };
    add("Right, whole text selected", Qt::Key_Right, Qt::NoModifier, true);
    add("Left, whole text selected", Qt::Key_Left, Qt::NoModifier, true);
    add("Right, caret at the end", Qt::Key_Right, Qt::NoModifier, false);
    add("Left, caret at the start", Qt::Key_Left, Qt::NoModifier, false);
    add("Ctrl+Right, caret at the end", Qt::Key_Right, Qt::ControlModifier, false);
    add("Ctrl+Left, caret at the start", Qt::Key_Left, Qt::ControlModifier, false);
    add("Shift+Alt+Right, whole text selected", Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier, true);
}

// Opens the PassingEdit on cell (2, 1) and sets up a state in which it lets the arrow go. The grid
// receiving that arrow must keep the same cell, the same open editor, the text "121", and the
// caret and selection as they were.
void TestWidgets::gridEditorArrowsStayInCell() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, selectAll);
    auto grid = makeGrid(true);
    const QModelIndex cell = grid->model.index(2, 1);
    grid->view.edit(cell);
    auto *editor = grid->view.viewport()->findChild<PassingEdit *>();
    QVERIFY(editor);
    // Without a full selection, the caret goes to the end the arrow points past: the end for
    // Right, the start for Left.
    if (selectAll)
        editor->selectAll();
    else
        editor->setCursorPosition(key == Qt::Key_Right ? editor->text().size() : 0);
    const int caret = editor->cursorPosition();
    const QString selected = editor->selectedText();

    QTest::keyClick(editor, Qt::Key(key), modifiers);

    QCOMPARE(grid->view.currentIndex(), cell);
    QCOMPARE(grid->view.viewport()->findChild<PassingEdit *>(), editor);
    QVERIFY2(editor->isVisible(), "the cell editor stays open");
    QCOMPARE(editor->text(), QStringLiteral("121"));
    QCOMPARE(editor->cursorPosition(), caret);
    QCOMPARE(editor->selectedText(), selected);
}

// Uses the grid's own editor, without the passing delegate. From the end of "121" the caret goes
// to 2 on Left and back to 3 on Right, and the current cell stays (2, 1).
void TestWidgets::gridEditorMovesCaretWithinText() {
    auto grid = makeGrid();
    const QModelIndex cell = grid->model.index(2, 1);
    grid->view.edit(cell);
    auto *editor = grid->view.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setCursorPosition(editor->text().size());
    QTest::keyClick(editor, Qt::Key_Left);
    QCOMPARE(editor->cursorPosition(), editor->text().size() - 1);
    QTest::keyClick(editor, Qt::Key_Right);
    QCOMPARE(editor->cursorPosition(), editor->text().size());
    QCOMPARE(grid->view.currentIndex(), cell);
}

// Targets are counted from (2, 1) in the 5×4 grid. Tab gives (2, 2) and Backtab gives (2, 0). Up
// and Down change only the row. Ctrl+Home and Ctrl+End reach the first and last cells. The page
// keys reach row 4 and row 0 in column 1.
void TestWidgets::gridOtherKeysNavigate_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 2 << 2;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 1 << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 3 << 1;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier) << 4 << 3;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << 4 << 1;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << 0 << 1;
}

void TestWidgets::gridOtherKeysNavigate() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, row);
    QFETCH(int, column);
    auto grid = makeGrid();
    // The view must be exposed before the keys are sent, since it is shown and laid out for real.
    QVERIFY(QTest::qWaitForWindowExposed(&grid->view));
    QTest::keyClick(&grid->view, Qt::Key(key), modifiers);
    QCOMPARE(grid->view.currentIndex(), grid->model.index(row, column));
}

// QTEST_MAIN creates a full QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestWidgets)
#include "test_widgets.moc"
