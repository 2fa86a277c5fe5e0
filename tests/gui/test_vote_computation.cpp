// "Vypočítať" on the vote pages and the quick entry, through the real main
// window: check numbers, totals and recapitulation on screen and in the
// state table, the K07/K09 boxes, focus, and votes written into the right
// cell of the right table.
#include "app/busy_window.h"
#include "store/schema.h"
#include "support/window_fixture.h"
#include "widgets/vote_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// Writes a vote count straight into the form's table, bypassing the grid: the cursor goes to the
// 0-based row, then one field is set with SetTextHooks::Skip. VotesA holds candidates in four
// columns of 40, so field 1 of row 0 is candidate 1 and field 3 of row 0 is candidate 41.
void setVotes(FormT10 *form, TableId id, int row, int field, const QString &votes) {
    store::Table &t = form->table(id);
    t.moveTo(row);
    store::updateRow(t, {{field, votes}}, store::SetTextHooks::Skip);
}

// Gives an empty name when nothing has the focus, so a comparison fails with a readable value
// instead of dereferencing null.
QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The window after identification, with 100 valid council ballots in MaskEdit7 and 2 valid
// chairman ballots in MaskEdit8; the busy window is attached so councilCompute can check it is
// hidden again afterwards.
struct Fixture : WindowFixture {
    BusyWindow busy;
    Fixture() {
        identify();  // area 101: 39 council candidates, 4 seats, region 1: 10 chairman candidates
        form->setBusyWindow(&busy);
        find<QLineEdit>("MaskEdit7")->setText("100");
        find<QLineEdit>("MaskEdit8")->setText("2");
    }
};

} // namespace

class VoteComputationTest : public QObject {
    Q_OBJECT
private slots:
    void councilCompute();
    void councilComputeTwice();
    void chairmanCompute();
    void quickEntry_data();
    void quickEntry();
    void quickEntryEmptyBox();
};

void VoteComputationTest::councilCompute() {
    Fixture w;
    setVotes(w.form.get(), TableId::VotesA, 0, 1, "10");  // candidate 1
    setVotes(w.form.get(), TableId::VotesA, 1, 1, "5");   // candidate 2
    setVotes(w.form.get(), TableId::VotesA, 0, 3, "3");   // candidate 41
    // VotesB continues at 161, so row 39 of field 7 is 161 + 3 × 40 + 39 = 320.
    setVotes(w.form.get(), TableId::VotesB, 39, 7, "1");  // candidate 320
    // Button9 and its queued work finish before ui.clear(), so only messages from the computation
    // are counted below.
    w.find<QPushButton>("Button9")->click();
    WindowFixture::settle();
    w.ui.clear();
    QWidget *a = w.find("TabSheet3");
    QPushButton *compute = w.find<QPushButton>(a, "Button14");
    compute->click();
    WindowFixture::settle();

    // Each kc box matches the sum of candidate number times votes over one vote column: 1 × 10 + 2
    // × 5 = 20 for the first column of III.A, 41 × 3 = 123 for its second, and 320 × 1 = 320 for
    // the last column of III.B.
    QCOMPARE(w.find<QLineEdit>(a, "Editkc3a")->text(), QStringLiteral("20"));
    QCOMPARE(w.find<QLineEdit>(a, "Editkc3b")->text(), QStringLiteral("123"));
    // phl_3a counts the III.A votes, 10 + 5 + 3 = 18; phl_3 adds the single III.B vote to give 19.
    QCOMPARE(w.find<QLineEdit>(a, "phl_3a")->text(), QStringLiteral("18"));
    QCOMPARE(w.find<QLineEdit>("Editkc3h")->text(), QStringLiteral("320"));
    QCOMPARE(w.find<QLineEdit>("phl_3")->text(), QStringLiteral("19"));
    QCOMPARE(w.find<QLineEdit>("EditRkc3b")->text(), QStringLiteral("123"));
    QCOMPARE(w.find<QLineEdit>("EditRkc3h")->text(), QStringLiteral("320"));
    const QStringList stav = w.fileRow(TableId::Stav);
    // The state row holds the same eight kc values in a run starting at KC3A, with the columns
    // that got no votes stored as 0.
    QCOMPARE(stav.mid(store::stav::KC3A, 8), (QStringList{"20", "123", "0", "0", "0", "0", "0", "320"}));
    // 19 votes against 100 valid ballots: the second K07 test, in a box.
    QCOMPARE(w.ui.messages.size(), 1);
    QVERIFY(w.ui.messages[0].text.startsWith(QStringLiteral("K07 : \rPočet platných hlasov")));
    // Candidates 41 and 320 are above the 39 registered: K12 lines in the memo.
    QCOMPARE(w.find<QTextEdit>("RichEdit1")->toPlainText(),
             QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: 41,  počet v registri: 39\n"
                            "K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: 320     počet v registri: 39"));
    // After the computation the focus lands on Button10 and the window is usable again: button
    // enabled, grid shown, busy window hidden, form enabled.
    QCOMPARE(focusName(), QStringLiteral("Button10"));
    QVERIFY(compute->isEnabled());
    QVERIFY(w.find(a, "DBGrid6")->isVisible());
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    QCOMPARE(w.ui.pauses, QList<int>{500});
}

void VoteComputationTest::councilComputeTwice() {
    Fixture w;
    // Candidate 5 is row 4 of field 1; with 101 valid ballots its 101 votes equal the ballots, so
    // no K08 applies.
    setVotes(w.form.get(), TableId::VotesA, 4, 1, "101");  // candidate 5 above the ballots
    w.find<QLineEdit>("MaskEdit7")->setText("101");
    // Page III.B is reached by the keyboard, and its own compute button also refills Editkc3a, the
    // box of the first III.A column.
    w.selectPage(FormT10::PageIIIB, Qt::Key_PageDown);
    QPushButton *compute = w.find<QPushButton>(w.find("TabSheet6"), "Button16");
    compute->click();
    WindowFixture::settle();
    const QString first = w.find<QLineEdit>("Editkc3a")->text();
    // A second click must give the same figures, so the computation replaces earlier results
    // instead of adding to them.
    compute->click();
    WindowFixture::settle();
    QCOMPARE(w.find<QLineEdit>("Editkc3a")->text(), first);
    // 505 is candidate 5 times 101 votes; no K12 line appears because candidate 5 is within the 39
    // registered.
    QCOMPARE(first, QStringLiteral("505"));
    QCOMPARE(w.find<QLineEdit>("phl_3")->text(), QStringLiteral("101"));
    QCOMPARE(w.find<QTextEdit>("RichEdit1")->toPlainText(), QString());
    QCOMPARE(focusName(), QStringLiteral("Button12"));
}

void VoteComputationTest::chairmanCompute() {
    Fixture w;
    // VotesIV has rows of 8, so field 3 of row 0 is chairman candidate 9.
    setVotes(w.form.get(), TableId::VotesIV, 0, 3, "2");  // chairman candidate 9
    w.selectPage(FormT10::PageIV, Qt::Key_PageDown);
    w.ui.clear();
    w.find<QPushButton>("Button15")->click();
    WindowFixture::settle();
    // Edit4 is 9 × 2 = 18, the same product rule as the council columns, and the state row keeps
    // it at KC4.
    QCOMPARE(w.find<QLineEdit>("Edit4")->text(), QStringLiteral("18"));
    QCOMPARE(w.find<QLineEdit>("phl_4")->text(), QStringLiteral("2"));
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::KC4], QStringLiteral("18"));
    QCOMPARE(w.ui.texts(), QStringList{});  // 2 votes, 2 valid ballots
    // With 3 valid ballots against the 2 votes, the same click now raises one K09 message; it is
    // recorded without a settle.
    w.find<QLineEdit>("MaskEdit8")->setText("3");
    w.find<QPushButton>("Button15")->click();
    QCOMPARE(w.ui.texts().size(), 1);
    QVERIFY(w.ui.texts()[0].startsWith(QStringLiteral("K09 : ")));
}

// Each row types a candidate and a count into the quick entry with 200 valid ballots, then names
// the expected messages, target cell and page. Candidate 200 is 161 + 39, row 39 of field 1 in
// VotesB; "005" is read as candidate 5; 321 is refused with a message and 0 writes nothing
// silently.
void VoteComputationTest::quickEntry_data() {
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("votes");
    QTest::addColumn<QStringList>("events");  // messages and beeps in order
    QTest::addColumn<int>("table");           // -1: nothing written
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("page");
    const int a = int(TableId::VotesA), b = int(TableId::VotesB);
    QTest::newRow("candidate 41") << "320" << "41" << "120" << QStringList{} << a << 0 << 3 << 1;
    QTest::newRow("candidate 200") << "320" << "200" << "5" << QStringList{} << b << 39 << 1 << 2;
    QTest::newRow("candidate 320") << "320" << "320" << "7" << QStringList{} << b << 39 << 7 << 2;
    QTest::newRow("candidate 005") << "320" << "005" << "9" << QStringList{} << a << 4 << 1 << 1;
    QTest::newRow("candidate 321") << "320" << "321" << "5" << QStringList{"Poradové číslo je > ako 320 "} << -1 << 0 << 0
                                   << 1;
    QTest::newRow("candidate 0") << "320" << "0" << "5" << QStringList{} << -1 << 0 << 0 << 1;
    // With 50 registered, candidate 60 draws a message but its votes are still written, at row 19
    // of field 3 (41 + 19 = 60).
    QTest::newRow("above register") << "50" << "60" << "1"
                                    << QStringList{"Poradové číslo poslanca je > ako počet kandidátov "} << a << 19 << 3
                                    << 1;
    // 250 votes against the 200 ballots set below beep and give K08, yet the count is still
    // stored.
    QTest::newRow("above ballots") << "320" << "5" << "250"
                                   << QStringList{"beep", "K08 : Príliš vysoký počet hlasov pre kandidáta na poslanca č. 5.      pl. hlasy = 250     pl. hl. lístky = 200"}
                                   << a << 4 << 1 << 1;
}

void VoteComputationTest::quickEntry() {
    QFETCH(QString, registered);
    QFETCH(QString, candidate);
    QFETCH(QString, votes);
    QFETCH(QStringList, events);
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(int, page);
    Fixture w;
    w.find<QLineEdit>("MaskEdit7")->setText("200");
    w.find<QLineEdit>("p_poslancov")->setText(registered);
    w.find<QPushButton>("Button9")->click();
    WindowFixture::settle();
    QLineEdit *number = w.find<QLineEdit>("MaskEdit9");  // quick entry: candidate
    QLineEdit *count = w.find<QLineEdit>("MaskEdit10");  // and votes
    w.focus(number);
    QTest::keyClicks(number, candidate);
    QTest::keyClick(number, Qt::Key_Return);
    QTest::keyClicks(count, votes);
    // Events are cleared only now, so just the reaction to the votes' Return is compared.
    w.ui.clear();
    QTest::keyClick(count, Qt::Key_Return);
    WindowFixture::settle();

    QCOMPARE(w.ui.events.join(" / "), events.join(" / "));

    // The page holding the written cell becomes current: 1 for III.A, 2 for III.B.
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), page);
    // Candidate 0 ends the entry where it stands.
    QCOMPARE(focusName(), candidate == u"0" ? QStringLiteral("MaskEdit10") : QStringLiteral("MaskEdit9"));
    if (table >= 0) {
        // The stored text is the count as a plain number, without leading zeros.
        QCOMPARE(w.fileRow(TableId(table), row)[field], QString::number(votes.toInt()));
        QCOMPARE(number->text(), QString());  // emptied for the next candidate
        QCOMPARE(count->text(), QString());
        // The table still has its 40 rows: writing a vote never appends one.
        QCOMPARE(w.form->table(TableId(table)).recordCount(), 40);
    } else {
        // Nothing written: every vote field of both council tables is still 0, and the candidate
        // box keeps its number, normalised, for correction.
        for (TableId id : {TableId::VotesA, TableId::VotesB})
            for (int r = 0; r < 40; ++r)
                for (int f : {1, 3, 5, 7})
                    QCOMPARE(w.fileRow(id, r)[f], QStringLiteral("0"));
        QCOMPARE(number->text(), QString::number(candidate.toInt()));
    }
}

// Return on an empty votes box fails with the integer conversion message; candidate 7's cell, row
// 6 of field 1, stays 0, and the candidate box is not emptied.
void VoteComputationTest::quickEntryEmptyBox() {
    Fixture w;
    w.find<QPushButton>("Button9")->click();
    WindowFixture::settle();
    QLineEdit *number = w.find<QLineEdit>("MaskEdit9");  // quick entry: candidate
    QLineEdit *count = w.find<QLineEdit>("MaskEdit10");  // and votes
    w.focus(number);
    QTest::keyClicks(number, "007");
    QTest::keyClick(number, Qt::Key_Return);
    w.ui.clear();
    QTest::keyClick(count, Qt::Key_Return);
    QCOMPARE(w.ui.texts(), QStringList{"'' is not a valid integer value"});
    QCOMPARE(w.fileRow(TableId::VotesA, 6)[1], QStringLiteral("0"));
    QCOMPARE(number->text(), QStringLiteral("007"));  // the votes failed first
}

QTEST_MAIN(VoteComputationTest)
#include "test_vote_computation.moc"
