// The three vote grids through the real main window, driven by the keyboard
// the way the commission types: the fixed layout of the vote tables, the
// commit of a typed count with its warnings, and the grid's own keys (Enter,
// Home, End, Tab, the arrows, and every way of asking for a new row).
#include "app/focus_tracker.h"
#include "common/errors.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"
#include "widgets/vote_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// The values index kNames, tableOf's ids and open's pages, so their order must stay III.A, III.B,
// IV.
enum Grid { IIIA, IIIB, IV };

// No range check: grid must be 0, 1 or 2.
TableId tableOf(int grid) {
    static const TableId ids[] = {TableId::VotesA, TableId::VotesB, TableId::VotesIV};
    return ids[grid];
}

// A 0-based model row and column; vote cells sit in the odd columns 1, 3, 5 and 7, candidate
// labels in the even ones.
struct Cell {
    int row;
    int column;
};

// The window after a correct identification, with room for every vote: the
// counts are set so high that no warning fires unless a case asks for one.
struct GridFixture : WindowFixture {
    GridFixture() {
        identify();
        // 320 covers every council candidate in the two tables of 4 × 40, and 32 every chairman
        // candidate in 4 × 8; 1000 ballots keep the K08 and K14 checks quiet.
        find<QLineEdit>("p_poslancov")->setText(QStringLiteral("320"));
        find<QLineEdit>("p_predsedov")->setText(QStringLiteral("32"));
        find<QLineEdit>("MaskEdit7")->setText(QStringLiteral("1000"));
        find<QLineEdit>("MaskEdit8")->setText(QStringLiteral("1000"));
    }

    // Each grid with its "Vypočítať", found inside the grid's page.
    struct Names {
        const char *page, *grid, *compute;
    };
    // Indexed by Grid; each grid and button is looked up inside its own page, so equal names
    // elsewhere in the window cannot be picked up.
    static constexpr Names kNames[] = {{"TabSheet3", "DBGrid6", "Button14"},
                                       {"TabSheet6", "DBGrid7", "Button16"},
                                       {"TabSheet7", "DBGrid8", "Button15"}};
    TDBGrid1 *grid(int g) const { return find<TDBGrid1>(find(kNames[g].page), kNames[g].grid); }
    QPushButton *computeButton(int g) const { return find<QPushButton>(find(kNames[g].page), kNames[g].compute); }
    // Grid IV takes its bound from p_predsedov and its ballots from MaskEdit8, the council grids
    // from p_poslancov and MaskEdit7.
    QLineEdit *candidateCount(int g) const {
        return g == IV ? find<QLineEdit>("p_predsedov") : find<QLineEdit>("p_poslancov");
    }
    QLineEdit *validBallots(int g) const {
        return g == IV ? find<QLineEdit>("MaskEdit8") : find<QLineEdit>("MaskEdit7");
    }

    // Selects the grid's page from the keyboard; the focus goes on into the
    // grid, as it does for the user.
    TDBGrid1 *open(int g) {
        static const int pages[] = {FormT10::PageIIIA, FormT10::PageIIIB, FormT10::PageIV};
        const int active = find<QTabWidget>("PageControl1")->currentIndex();
        // PageDown moves to a higher index and PageUp to a lower one; when the grid's page is
        // already current, PageUp is sent.
        selectPage(pages[g], pages[g] > active ? Qt::Key_PageDown : Qt::Key_PageUp);
        // qFatal stops the run at once, as every later key would otherwise go to the wrong widget.
        if (!FocusTracker::inside(QApplication::focusWidget(), grid(g)))
            qFatal("the focus did not go on into grid %d", g);
        return grid(g);
    }

    Cell current(int g) const {
        // Read from the grid's current index, so an invalid index reads as -1, -1.
        const QModelIndex index = grid(g)->currentIndex();
        return {index.row(), index.column()};
    }

    int fileRowCount(TableId id) const {
        // A second Table named "check" is opened on the same file in the work directory, so the
        // count comes from disk and not from the form's open table.
        store::Table t(QStringLiteral("check"), store::schema(id).path, workdir.path());
        t.open();
        return t.recordCount();
    }
};

// One key to whatever has the focus, as the keyboard sends it, and the
// queued work that follows it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *target = QApplication::focusWidget();
    if (!target)
        qFatal("no widget has the focus");
    // The key goes to the focus widget, then settle() runs the queued work, so the next check sees
    // its effects.
    QTest::keyClick(target, Qt::Key(key), modifiers);
    WindowFixture::settle();
}

void type(const QString &text) {
    for (QChar c : text) {
        // The focus is looked up again for each character because a key can move it; the texts
        // typed here are plain ASCII.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            qFatal("no widget has the focus");
        QTest::keyClick(target, c.toLatin1());
        WindowFixture::settle();
    }
}

// From anywhere in the grid to a cell by the keyboard only: Home to the top
// of the first vote column, Tab on to the column, Down to the row.
void walkTo(int row, int column) {
    // Home puts the grid at row 0, column 1; each Tab moves one vote column on, so column 5 takes
    // two Tabs (1 → 3 → 5). Only vote columns can be reached this way.
    press(Qt::Key_Home);
    for (int c = 1; c < column; c += 2)
        press(Qt::Key_Tab);
    for (int r = 0; r < row; ++r)
        press(Qt::Key_Down);
}

} // namespace

// Lets Cell serve as a column type in the data functions.
Q_DECLARE_METATYPE(Cell)

class VoteGridsTest : public QObject {
    Q_OBJECT
private slots:
    void gridShowsItsTable_data();
    void gridShowsItsTable();
    void fixedLayout_data();
    void fixedLayout();
    void voteCommit_data();
    void voteCommit();
    void enterWalksDownAndOn_data();
    void enterWalksDownAndOn();
    void homeAndEnd_data();
    void homeAndEnd();
    void columnGuard_data();
    void columnGuard();
    void clickIntoCandidateColumn_data();
    void clickIntoCandidateColumn();
    void focusReturnsToFirstVoteColumn_data();
    void focusReturnsToFirstVoteColumn();
    void enteringChairmanPageHidesQuickEntry();
    void noRowIsEverAdded_data();
    void noRowIsEverAdded();
    void rowInsertByCodeIsRefused();
};

void VoteGridsTest::gridShowsItsTable_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstCandidate");  // row 1, pair 1
    QTest::addColumn<QString>("lastCandidate");   // last row, pair 4
    // III.A holds candidates 1 to 160 and III.B 161 to 320, each in 40 rows of four; IV holds
    // chairman candidates 1 to 32 in 8 rows.
    QTest::newRow("III.A") << int(IIIA) << 40 << "1." << "160.";
    QTest::newRow("III.B") << int(IIIB) << 40 << "161." << "320.";
    QTest::newRow("IV") << int(IV) << 8 << "1." << "32.";
}

void VoteGridsTest::gridShowsItsTable() {
    QFETCH(int, grid);
    QFETCH(int, rows);
    QFETCH(QString, firstCandidate);
    QFETCH(QString, lastCandidate);
    GridFixture w;
    const QAbstractItemModel *model = w.grid(grid)->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(model->columnCount(), 8);  // PALATNE is not shown
    for (int c = 0; c < 8; ++c) {
        // Even columns are candidate labels: headed "Číslo kand.", read-only, centred and shaded;
        // odd columns are the editable, right-aligned vote counts.
        const bool candidate = c % 2 == 0;
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(),
                 candidate ? QStringLiteral("Číslo kand.") : QStringLiteral("Počet hl."));
        const QModelIndex cell = model->index(0, c);
        QCOMPARE(bool(model->flags(cell) & Qt::ItemIsEditable), !candidate);
        const int alignment = model->data(cell, Qt::TextAlignmentRole).toInt();
        QCOMPARE(alignment & Qt::AlignHorizontal_Mask, int(candidate ? Qt::AlignHCenter : Qt::AlignRight));
        QCOMPARE(model->data(cell, Qt::BackgroundRole).isValid(), candidate);
    }
    QCOMPARE(model->index(0, 0).data().toString(), firstCandidate);
    // Column 6 holds the fourth candidate of a row, so the last row shows the table's highest
    // number.
    QCOMPARE(model->index(rows - 1, 6).data().toString(), lastCandidate);
    // Vote cells start at 0.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("0"));
    TDBGrid1 *view = w.grid(grid);
    QVERIFY(!view->horizontalHeader()->isHidden());
    QVERIFY(!view->verticalHeader()->isHidden());
    // The vote column's width stays adjustable by the user.
    QCOMPARE(view->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
}

void VoteGridsTest::fixedLayout_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<int>("row");    // 0-based row of the table
    QTest::addColumn<int>("field");  // position of the vote field
    // Candidate n of III.A sits at row (n − 1) mod 40 and field 2 × ((n − 1) / 40) + 1: for 160,
    // 159 / 40 = 3 gives field 7 and row 39. III.B counts from 161; IV uses rows of 8, so chairman
    // 9 is field 3, row 0.
    QTest::newRow("1") << int(IIIA) << 1 << 0 << 1;
    QTest::newRow("40") << int(IIIA) << 40 << 39 << 1;
    QTest::newRow("41") << int(IIIA) << 41 << 0 << 3;
    QTest::newRow("160") << int(IIIA) << 160 << 39 << 7;
    QTest::newRow("161") << int(IIIB) << 161 << 0 << 1;
    QTest::newRow("200") << int(IIIB) << 200 << 39 << 1;
    QTest::newRow("320") << int(IIIB) << 320 << 39 << 7;
    QTest::newRow("chairman 1") << int(IV) << 1 << 0 << 1;
    QTest::newRow("chairman 9") << int(IV) << 9 << 0 << 3;
    QTest::newRow("chairman 32") << int(IV) << 32 << 7 << 7;
}

void VoteGridsTest::fixedLayout() {
    QFETCH(int, grid);
    QFETCH(int, candidate);
    QFETCH(int, row);
    QFETCH(int, field);
    GridFixture w;
    TDBGrid1 *view = w.open(grid);
    // Reached by keys alone; the candidate label sits in column field − 1, just left of the vote.
    walkTo(row, field);
    QCOMPARE(w.current(grid).row, row);
    QCOMPARE(w.current(grid).column, field);
    const QString number = QString::number(candidate) + u'.';
    QCOMPARE(view->model()->index(row, field - 1).data().toString(), number);

    type(QStringLiteral("57"));
    press(Qt::Key_Home);  // leaving the cell commits it

    // On disk the label is unchanged, only the chosen vote field holds 57, the other three stay 0,
    // and no warning was raised.
    const QStringList file = w.fileRow(tableOf(grid), row);
    QCOMPARE(file.value(field - 1), number);
    for (int f : {1, 3, 5, 7})
        QCOMPARE(file.value(f), f == field ? QStringLiteral("57") : QStringLiteral("0"));
    QCOMPARE(w.ui.events, QStringList());
}

// Each row opens a cell with its own candidate bound and ballot count, enters a value by keys,
// Backspace or paste, and expects the stored text and the warnings in order.
void VoteGridsTest::voteCommit_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<QString>("candidateCount");
    QTest::addColumn<QString>("validBallots");
    QTest::addColumn<QString>("typed");   // keys typed over the cell; empty: Backspace
    QTest::addColumn<QString>("pasted");  // pasted instead of typed when not null
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("events");

    const QString notNumber = QStringLiteral("Problém!  Toto nie je číslo: ");
    const QString beep = QStringLiteral("beep");
    const QString none;
    // Typed keys are filtered: leading zeros are dropped and non-digits never reach the cell, so
    // "4x-2" stores 42.
    QTest::newRow("leading zeros dropped") << int(IIIA) << Cell{2, 1} << "320" << "100" << "007" << none << "7"
                                           << QStringList();
    QTest::newRow("only digits typed") << int(IIIA) << Cell{2, 1} << "320" << "100" << "4x-2" << none << "42"
                                       << QStringList();
    // An empty cell is stored as 0 with the not-a-number message; III.A shows it without the beep
    // that III.B and IV give.
    QTest::newRow("empty III.A") << int(IIIA) << Cell{0, 1} << "320" << "100" << "" << none << "0"
                                 << QStringList{notNumber};
    QTest::newRow("empty III.B") << int(IIIB) << Cell{0, 1} << "320" << "100" << "" << none << "0"
                                 << QStringList{beep, notNumber};
    QTest::newRow("empty IV") << int(IV) << Cell{0, 1} << "32" << "100" << "" << none << "0"
                              << QStringList{beep, notNumber};
    // Paste bypasses the key filter, so bad text reaches the commit; the message shows it trimmed
    // (" x " as "x") but keeps inner spaces.
    QTest::newRow("pasted III.A") << int(IIIA) << Cell{1, 5} << "320" << "100" << "" << QStringLiteral("12a") << "0"
                                  << QStringList{notNumber + "12a"};
    QTest::newRow("pasted III.B") << int(IIIB) << Cell{1, 5} << "320" << "100" << "" << QStringLiteral(" x ") << "0"
                                  << QStringList{beep, notNumber + "x"};
    QTest::newRow("pasted IV") << int(IV) << Cell{3, 3} << "32" << "100" << "" << QStringLiteral("5 5") << "0"
                               << QStringList{beep, notNumber + "5 5"};

    // Candidate 41 is above a bound of 40, so three votes for it beep and give K12; zero votes for
    // it pass without a word.
    QTest::newRow("K12 candidate 41 above 40")
        << int(IIIA) << Cell{0, 3} << "40" << "100" << "3" << none << "3"
        << QStringList{beep, QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako \rv registri: "
                                            "\rpočet na zápisnici: 41     počet v registri: 40")};
    QTest::newRow("no votes for candidate 41 above 40")
        << int(IIIA) << Cell{0, 3} << "40" << "100" << "0" << none << "0" << QStringList();
    QTest::newRow("candidate 40 within 40") << int(IIIA) << Cell{39, 1} << "40" << "100" << "3" << none << "3"
                                            << QStringList();
    // III.B words its bound check differently, naming the maximum of 160.
    QTest::newRow("candidate 161 above 160") << int(IIIB) << Cell{0, 1} << "160" << "100" << "2" << none << "2"
                                             << QStringList{beep, QStringLiteral("Max. počet poslancov je 160")};
    QTest::newRow("no votes for candidate 161 above 160")
        << int(IIIB) << Cell{0, 1} << "160" << "100" << "000" << none << "0" << QStringList();
    QTest::newRow("chairman 9 above 8") << int(IV) << Cell{0, 3} << "8" << "100" << "1" << none << "1"
                                        << QStringList{beep, QStringLiteral("Max. počet kand. na predsedu je 8")};
    QTest::newRow("no votes for chairman 9 above 8") << int(IV) << Cell{0, 3} << "8" << "100" << "0" << none << "0"
                                                     << QStringList();

    // Votes may equal the valid ballots; one more beeps and gives K08, or K14 for a chairman
    // candidate.
    QTest::newRow("votes equal to ballots") << int(IIIA) << Cell{0, 1} << "320" << "50" << "50" << none << "50"
                                            << QStringList();
    QTest::newRow("K08 one vote more")
        << int(IIIA) << Cell{0, 1} << "320" << "50" << "51" << none << "51"
        << QStringList{beep, QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. 1.      "
                                            "pl. hlasy = 51     pl. hl. lístky = 50")};
    // Row 38 of field 7 in III.B is 160 + 3 × 40 + 38 + 1 = 319.
    QTest::newRow("K08 in III.B")
        << int(IIIB) << Cell{38, 7} << "320" << "9" << "010" << none << "10"
        << QStringList{beep, QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. 319.      "
                                            "pl. hlasy = 10     pl. hl. lístky = 9")};
    QTest::newRow("chairman votes equal to ballots") << int(IV) << Cell{6, 7} << "32" << "10" << "10" << none << "10"
                                                     << QStringList();
    // Row 6 of field 7 in IV is 3 × 8 + 6 + 1 = 31.
    QTest::newRow("K14 one vote more")
        << int(IV) << Cell{6, 7} << "32" << "10" << "11" << none << "11"
        << QStringList{beep, QStringLiteral("K14 : Príliš vysoký počet hlasov pre kandidáta na predsedu č. 31.      "
                                            "pl. hlasy = 11     pl. hl. lístky = 10")};
    // Both checks fire on one commit, bound check first, each with its own beep; the vote is still
    // stored.
    QTest::newRow("K12 then K08")
        << int(IIIA) << Cell{0, 3} << "40" << "5" << "007" << none << "7"
        << QStringList{beep,
                       QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako \rv registri: "
                                      "\rpočet na zápisnici: 41     počet v registri: 40"),
                       beep,
                       QStringLiteral("K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. 41.      "
                                      "pl. hlasy = 7     pl. hl. lístky = 5")};
}

void VoteGridsTest::voteCommit() {
    QFETCH(int, grid);
    QFETCH(Cell, cell);
    QFETCH(QString, candidateCount);
    QFETCH(QString, validBallots);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(QStringList, events);
    GridFixture w;
    w.candidateCount(grid)->setText(candidateCount);
    w.validBallots(grid)->setText(validBallots);
    TDBGrid1 *view = w.open(grid);
    walkTo(cell.row, cell.column);
    QCOMPARE(w.current(grid).column, cell.column);

    // After walkTo the focus must be on a line edit inside the grid's viewport, the cell editor.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, "no cell editor open on the current cell");
    QCOMPARE(editor->parentWidget(), view->viewport());
    // insert() puts the text in directly, skipping the key handling that filters typed characters.
    if (!pasted.isNull())
        editor->insert(pasted);  // what the context menu's Paste does
    else if (typed.isEmpty())
        press(Qt::Key_Backspace);  // the cell's text is selected on entry
    else
        type(typed);
    QCOMPARE(w.ui.events, QStringList());  // nothing before the cell is left
    // Return leaves the cell, which commits it and fires any warnings.
    press(Qt::Key_Return);

    QCOMPARE(w.ui.events, events);
    // The file and the model show the same stored text.
    QCOMPARE(w.fileRow(tableOf(grid), cell.row).value(cell.column), stored);
    QCOMPARE(view->model()->index(cell.row, cell.column).data().toString(), stored);
    // The warnings never hold the cursor back.
    QVERIFY(w.current(grid).row != cell.row);
}

void VoteGridsTest::enterWalksDownAndOn_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Cell>("to");
    QTest::addColumn<int>("computations");
    // Enter moves down a column; on the last row it jumps to the top of the next vote column, and
    // from the last row of column 7 back to row 0, column 1, clicking the compute button once.
    QTest::newRow("III.A down the column") << int(IIIA) << Cell{5, 3} << Cell{6, 3} << 0;
    QTest::newRow("III.A row 40 of column 1") << int(IIIA) << Cell{39, 1} << Cell{0, 3} << 0;
    QTest::newRow("III.A row 40 of column 7") << int(IIIA) << Cell{39, 7} << Cell{0, 1} << 1;
    QTest::newRow("III.B row 40 of column 5") << int(IIIB) << Cell{39, 5} << Cell{0, 7} << 0;
    QTest::newRow("III.B row 40 of column 7") << int(IIIB) << Cell{39, 7} << Cell{0, 1} << 1;
    // IV has 8 rows, so row index 6 still moves down within its column.
    QTest::newRow("IV row 7 of column 7") << int(IV) << Cell{6, 7} << Cell{7, 7} << 0;
    QTest::newRow("IV row 8 of column 1") << int(IV) << Cell{7, 1} << Cell{0, 3} << 0;
    QTest::newRow("IV row 8 of column 7") << int(IV) << Cell{7, 7} << Cell{0, 1} << 1;
}

void VoteGridsTest::enterWalksDownAndOn() {
    QFETCH(int, grid);
    QFETCH(Cell, from);
    QFETCH(Cell, to);
    QFETCH(int, computations);
    GridFixture w;
    w.open(grid);
    walkTo(from.row, from.column);
    // The spy counts clicked signals, one per computation the grid starts.
    QSignalSpy compute(w.computeButton(grid), &QPushButton::clicked);
    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    QCOMPARE(compute.size(), computations);
    QCOMPARE(w.current(grid).row, to.row);
    QCOMPARE(w.current(grid).column, to.column);
    // The count typed before Enter reached the file first.
    QCOMPARE(w.fileRow(tableOf(grid), from.row).value(from.column), QStringLiteral("2"));
    // The table's cursor is the grid's row.
    QCOMPARE(w.form->table(tableOf(grid)).currentRow(), to.row);
}

// From row 4, column 5 with a typed 9: Home goes to row 0, column 1 and End to the last row of
// column 7, the table cursor follows, and the 9 is committed on the way.
void VoteGridsTest::homeAndEnd_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<Cell>("to");
    QTest::newRow("III.A Home") << int(IIIA) << int(Qt::Key_Home) << Cell{0, 1};
    QTest::newRow("III.A End") << int(IIIA) << int(Qt::Key_End) << Cell{39, 7};
    QTest::newRow("III.B End") << int(IIIB) << int(Qt::Key_End) << Cell{39, 7};
    QTest::newRow("IV Home") << int(IV) << int(Qt::Key_Home) << Cell{0, 1};
    QTest::newRow("IV End") << int(IV) << int(Qt::Key_End) << Cell{7, 7};
}

void VoteGridsTest::homeAndEnd() {
    QFETCH(int, grid);
    QFETCH(int, key);
    QFETCH(Cell, to);
    GridFixture w;
    w.open(grid);
    walkTo(4, 5);
    type(QStringLiteral("9"));
    press(key);
    QCOMPARE(w.current(grid).row, to.row);
    QCOMPARE(w.current(grid).column, to.column);
    QCOMPARE(w.form->table(tableOf(grid)).currentRow(), to.row);
    QCOMPARE(w.fileRow(tableOf(grid), 4).value(5), QStringLiteral("9"));
}

// Tab skips the candidate column and wraps from column 7 to column 1 of the next row; Shift+Tab,
// Left and Right leave the cell where it is, while Up still moves one row.
void VoteGridsTest::columnGuard_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Cell>("to");
    const int none = Qt::NoModifier;
    QTest::newRow("Tab over the candidate column") << int(IIIA) << Cell{3, 1} << int(Qt::Key_Tab) << none
                                                   << Cell{3, 3};
    QTest::newRow("Tab from the last column") << int(IIIB) << Cell{3, 7} << int(Qt::Key_Tab) << none << Cell{4, 1};
    QTest::newRow("Shift+Tab sent back") << int(IIIA) << Cell{3, 3} << int(Qt::Key_Backtab)
                                         << int(Qt::ShiftModifier) << Cell{3, 3};
    QTest::newRow("Shift+Tab from column 1") << int(IV) << Cell{2, 1} << int(Qt::Key_Backtab)
                                             << int(Qt::ShiftModifier) << Cell{2, 1};
    QTest::newRow("Left") << int(IIIA) << Cell{2, 5} << int(Qt::Key_Left) << none << Cell{2, 5};
    QTest::newRow("Right") << int(IIIA) << Cell{2, 5} << int(Qt::Key_Right) << none << Cell{2, 5};
    QTest::newRow("Ctrl+Left") << int(IV) << Cell{2, 5} << int(Qt::Key_Left) << int(Qt::ControlModifier)
                               << Cell{2, 5};
    QTest::newRow("Up") << int(IIIB) << Cell{2, 5} << int(Qt::Key_Up) << none << Cell{1, 5};
}

void VoteGridsTest::columnGuard() {
    QFETCH(int, grid);
    QFETCH(Cell, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Cell, to);
    GridFixture w;
    w.open(grid);
    walkTo(from.row, from.column);
    // Twice: the second key starts from wherever the first left the caret.
    press(key, Qt::KeyboardModifiers(modifiers));
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(w.current(grid).row, to.row);
    QCOMPARE(w.current(grid).column, to.column);
    // The editor stays open after every guarded key.
    QVERIFY2(qobject_cast<QLineEdit *>(QApplication::focusWidget()), "the cell editor is not open");
}

// A click on a candidate column lands on the vote column to its right in the same row; a click on
// a vote column stays there.
void VoteGridsTest::clickIntoCandidateColumn_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<Cell>("clicked");
    QTest::addColumn<Cell>("to");
    QTest::newRow("III.A column 0") << int(IIIA) << Cell{6, 0} << Cell{6, 1};
    QTest::newRow("III.A column 4") << int(IIIA) << Cell{2, 4} << Cell{2, 5};
    QTest::newRow("IV column 6") << int(IV) << Cell{5, 6} << Cell{5, 7};
    QTest::newRow("III.B vote column") << int(IIIB) << Cell{3, 3} << Cell{3, 3};
}

void VoteGridsTest::clickIntoCandidateColumn() {
    QFETCH(int, grid);
    QFETCH(Cell, clicked);
    QFETCH(Cell, to);
    GridFixture w;
    TDBGrid1 *view = w.open(grid);
    const QRect rect = view->visualRect(view->model()->index(clicked.row, clicked.column));
    // The cell must be on screen, or the click would land elsewhere.
    QVERIFY(view->viewport()->rect().contains(rect.center()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    WindowFixture::settle();
    QCOMPARE(w.current(grid).row, to.row);
    QCOMPARE(w.current(grid).column, to.column);
    // Only the vote cell ends up selected, not the label that was clicked.
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().column(), to.column);
    QVERIFY2(qobject_cast<QLineEdit *>(QApplication::focusWidget()), "the cell editor is not open");
}

// The grid keeps its cell while the focus is elsewhere; when the focus comes back, the row is kept
// and the column returns to 1, whether it left for a button on the page or for a field outside it.
void VoteGridsTest::focusReturnsToFirstVoteColumn_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("throughPage");  // back to a button of the page, else to the grid
    QTest::newRow("III.A grid") << int(IIIA) << false;
    QTest::newRow("III.A page") << int(IIIA) << true;
    QTest::newRow("IV grid") << int(IV) << false;
    QTest::newRow("IV page") << int(IV) << true;
}

void VoteGridsTest::focusReturnsToFirstVoteColumn() {
    QFETCH(int, grid);
    QFETCH(bool, throughPage);
    GridFixture w;
    TDBGrid1 *view = w.open(grid);
    walkTo(5, 5);
    // Within the page the grid keeps its cell.
    w.focus(w.computeButton(grid));
    QCOMPARE(w.current(grid).column, 5);
    w.focus(view);
    QCOMPARE(w.current(grid).row, 5);
    QCOMPARE(w.current(grid).column, 1);

    walkTo(7, 5);
    w.focus(w.find<QLineEdit>("MaskEdit1"));  // out of the page
    QCOMPARE(w.current(grid).column, 5);
    // When throughPage, the focus reaches only the compute button, yet the grid's column is reset,
    // so entering the page is enough.
    w.focus(throughPage ? static_cast<QWidget *>(w.computeButton(grid)) : view);
    QCOMPARE(w.current(grid).row, 7);
    QCOMPARE(w.current(grid).column, 1);
    if (!throughPage)
        QVERIFY2(qobject_cast<QLineEdit *>(QApplication::focusWidget()), "the cell editor is not open");
}

void VoteGridsTest::enteringChairmanPageHidesQuickEntry() {
    GridFixture w;
    // Button9 shows the quick entry box, GroupBox1.
    w.find<QPushButton>("Button9")->click();
    WindowFixture::settle();
    QWidget *quick = w.find("GroupBox1");  // "Vstup údajov"
    QVERIFY(quick->isVisible());
    // The council pages leave it alone: the quick entry's vote for candidate
    // 200 makes page III.B active from code (no page rule runs) and passes
    // the focus through its grid.
    QTabWidget *pages = w.find<QTabWidget>("PageControl1");
    w.focus(w.find(quick, "MaskEdit9"));
    type(QStringLiteral("200"));
    press(Qt::Key_Return);
    type(QStringLiteral("5"));
    press(Qt::Key_Return);
    QCOMPARE(pages->currentIndex(), int(FormT10::PageIIIB));
    QCOMPARE(w.fileRow(TableId::VotesB, 39).value(1), QStringLiteral("5"));
    QVERIFY(quick->isVisible());
    // Page IV made active from code, with the focus outside the pages: no
    // page-change rule runs, and the box goes only when the focus enters the
    // page. The user always selects page IV with its rules, so only code
    // can show the entry of the page on its own.
    QCOMPARE(QApplication::focusWidget(), w.find(quick, "MaskEdit9"));
    w.form->setActivePage(FormT10::PageIV);
    QVERIFY(quick->isVisible());
    w.focus(w.computeButton(IV));
    QVERIFY(!quick->isVisible());
}

// Keys that would add a row in an ordinary grid (Down on the last row, Tab from the last cell,
// Insert, Ctrl+Delete) instead move to the top of the next vote column or stay put; from column 7
// the move back to column 1 also clicks compute once.
void VoteGridsTest::noRowIsEverAdded_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Cell>("to");
    QTest::addColumn<int>("computations");
    const int none = Qt::NoModifier;
    QTest::newRow("Down on row 40 of column 1")
        << int(IIIA) << Cell{39, 1} << int(Qt::Key_Down) << none << "4" << Cell{0, 3} << 0;
    QTest::newRow("Down on row 40 of column 7")
        << int(IIIA) << Cell{39, 7} << int(Qt::Key_Down) << none << "4" << Cell{0, 1} << 1;
    QTest::newRow("Tab from the last cell") << int(IIIB) << Cell{39, 7} << int(Qt::Key_Tab) << none << "4"
                                            << Cell{0, 1} << 1;
    QTest::newRow("Down on row 8") << int(IV) << Cell{7, 5} << int(Qt::Key_Down) << none << "4" << Cell{0, 7} << 0;
    QTest::newRow("Insert in column 3") << int(IIIB) << Cell{12, 3} << int(Qt::Key_Insert) << none << "4"
                                        << Cell{0, 5} << 0;
    QTest::newRow("Insert in column 7") << int(IV) << Cell{3, 7} << int(Qt::Key_Insert) << none << "4"
                                        << Cell{0, 1} << 1;
    QTest::newRow("Ctrl+Delete") << int(IIIA) << Cell{5, 3} << int(Qt::Key_Delete) << int(Qt::ControlModifier) << ""
                                 << Cell{5, 3} << 0;
}

void VoteGridsTest::noRowIsEverAdded() {
    QFETCH(int, grid);
    QFETCH(Cell, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(Cell, to);
    QFETCH(int, computations);
    GridFixture w;
    const TableId id = tableOf(grid);
    // fixedRows is the row count each vote table is held at: 40 for III.A and III.B, 8 for IV.
    const int rows = store::schema(id).fixedRows;
    w.open(grid);
    walkTo(from.row, from.column);
    QSignalSpy compute(w.computeButton(grid), &QPushButton::clicked);
    type(typed);
    press(key, Qt::KeyboardModifiers(modifiers));

    // Checked on disk, in the form's table and in the grid's model.
    QCOMPARE(w.fileRowCount(id), rows);
    QCOMPARE(w.form->table(id).recordCount(), rows);
    QCOMPARE(w.grid(grid)->model()->rowCount(), rows);
    QCOMPARE(compute.size(), computations);
    QCOMPARE(w.current(grid).row, to.row);
    QCOMPARE(w.current(grid).column, to.column);
    // The value typed before the key was still committed.
    if (!typed.isEmpty())
        QCOMPARE(w.fileRow(id, from.row).value(from.column), typed);
    // The candidate numbers stay where they were.
    QCOMPARE(w.fileRow(id, rows - 1).value(6), QString::number(store::candidateAt(id, rows - 1, 3)) + u'.');
}

// append() on each vote table throws ActionAborted; the table returns to browsing, keeps its row
// count on disk and in memory, and its cursor ends on row 0 though it was moved to row 3.
void VoteGridsTest::rowInsertByCodeIsRefused() {
    GridFixture w;
    for (TableId id : {TableId::VotesA, TableId::VotesB, TableId::VotesIV}) {
        store::Table &table = w.form->table(id);
        const int rows = table.recordCount();
        table.moveTo(3);
        QVERIFY_THROWS_EXCEPTION(ActionAborted, table.append());
        QCOMPARE(table.state(), store::Table::State::Browse);
        QCOMPARE(table.recordCount(), rows);
        QCOMPARE(w.fileRowCount(id), rows);
        QCOMPARE(table.currentRow(), 0);
    }
}

QTEST_MAIN(VoteGridsTest)
#include "test_vote_grids.moc"
