// The complete check through the real main window: every routine in
// protocol mode, the verdict, and the error-protocol table read back from
// its file; and the database reset with its question.
#include "app/busy_window.h"
#include "record/error_protocol.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

using Rows = QList<QStringList>;

// The I11 line ends in a blank. The protocol table gives its text back without that blank, so the
// expected rows below drop it with chopped(1).
const QString kI11 = QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov a počet voličov, ktorým boli vydané obálky ");
// Area 101 registers 39 council candidates. This text expects 45 because the K12 row puts votes on
// candidate 45: row 4 of VotesA, field 3, the second vote column, gives 40 + 4 + 1 = 45.
const QString kK12 = QStringLiteral("K12: Väčší počet kandidátov na poslanca v zápisnici ako v registri: počet na zápisnici: 45,  počet v registri: 39");
// Expected when the fifth count is 90 against 80 returned envelopes, with 90 chairman votes
// entered in the same row.
const QString kK06 = QStringLiteral("K06 : Počet odovzdaných obálok je menší ako počet platných hl. lístkov pre voľbu predsedu,  odovzd. obálky: 80,  platné hl. lístky: 90");
// Expected when MaskEdit1 holds 102 while the identified municipality 500 stays.
const QString kArea = QStringLiteral("Chybný kód Volebného obvodu alebo Obce (Volebný obvod = 102 ,  Obec = 500  Testovce nad Váhom )");

// Writes one cell straight into a vote table. updateRow takes no row, so the cursor is moved to
// the row first. The cell is written with SetTextHooks::Skip instead of the default.
void setVotes(FormT10 *form, TableId id, int row, int field, const QString &votes) {
    store::Table &t = form->table(id);
    t.moveTo(row);
    store::updateRow(t, {{field, votes}}, store::SetTextHooks::Skip);
}

// Types the five counts into the count fields in order; counts needs at least five entries.
void setCounts(const WindowFixture &w, const QStringList &counts) {
    for (int i = 0; i < 5; ++i)
        w.counts()[i]->setText(counts[i]);
}

// Opens its own Table over the protocol's file in the work directory, so the rows come from the
// file as stored rather than from the form's open table. Only the first two fields of each row are
// kept.
Rows protocolRows(const WindowFixture &w) {
    store::Table t("check", store::schema(TableId::ChybProtokol).path, w.workdir.path());
    t.open();
    Rows rows;
    for (int r = 0; r < t.recordCount(); ++r)
        rows << QStringList{t.textAt(r, 0), t.textAt(r, 1)};
    return rows;
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives the form a BusyWindow so that every test can check the window is hidden again once a run
// ends.
struct Fixture : WindowFixture {
    BusyWindow busy;
    Fixture() {
        identify();  // area 101 (39 candidates, 4 seats), municipality 500, district 3
        form->setBusyWindow(&busy);
    }
    // The complete check as its button runs it.
    void check() const { find<QPushButton>("KontrolaZapisnice")->click(); }
    // The memo split into lines, one finding per line.
    QStringList memo() const { return find<QTextEdit>("RichEdit1")->toPlainText().split(u'\n'); }
};

} // namespace

class CompleteCheckTest : public QObject {
    Q_OBJECT
private slots:
    void findings_data();
    void findings();
    void twoRunsGiveTheSameProtocol();
    void conversionErrorKeepsTheTable();
    void protocolPageRunsTheCheck();
    void resetAfterYes();
    void resetAfterNo();
};

// Each row sets the area, the five counts and three vote cells, then gives the expected memo,
// verdict and protocol rows. A protocol row holds the first five characters of a memo line in its
// first cell and the rest in its second, with trailing blanks dropped on reading: kArea gives
// "Chybn" and kArea.mid(5).
void CompleteCheckTest::findings_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("votes");  // candidate 1, candidate 45 (council); chairman candidate 1
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<bool>("withoutErrors");
    QTest::addColumn<Rows>("rows");
    // Five counts that raise no finding when the council votes total 75 and the chairman votes 78.
    const QStringList fine = {"100", "80", "80", "75", "78"};
    QTest::newRow("no errors") << "101" << fine << QStringList{"75", "0", "78"} << QStringList{QStringLiteral("          BEZ CHÝB")}
                               << true << Rows{{"", "     BEZ CHÝB"}};
    // Equal first and second counts (100, 100) raise I11. The verdict still reads as without
    // errors, and "BEZ CHÝB" follows the finding.
    QTest::newRow("I11 alone") << "101" << QStringList{"100", "100", "80", "75", "78"}
                               << QStringList{"75", "0", "78"} << QStringList{kI11, QStringLiteral("          BEZ CHÝB")} << true
                               << Rows{{"I11 :", kI11.mid(5).chopped(1)}, {"", "     BEZ CHÝB"}};  // read without trailing blanks
    // K06 is listed before I11, and with it the record no longer counts as without errors.
    QTest::newRow("I11 and K06") << "101" << QStringList{"100", "100", "80", "75", "90"}
                                 << QStringList{"75", "0", "90"} << QStringList{kK06, kI11} << false
                                 << Rows{{"K06 :", kK06.mid(5)}, {"I11 :", kI11.mid(5).chopped(1)}};
    // 73 votes for candidate 1 and 2 for candidate 45 keep the council total at 75. Only the
    // register check fails. "K12:" is four characters, so the blank after it is the one dropped on
    // reading.
    QTest::newRow("K12") << "101" << fine << QStringList{"73", "2", "78"} << QStringList{kK12} << false
                         << Rows{{"K12:", kK12.mid(5)}};
    QTest::newRow("wrong area") << "102" << fine << QStringList{"75", "0", "78"} << QStringList{kArea} << false
                                << Rows{{"Chybn", kArea.mid(5)}};
}

void CompleteCheckTest::findings() {
    QFETCH(QString, area);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, votes);
    QFETCH(QStringList, memo);
    QFETCH(bool, withoutErrors);
    QFETCH(Rows, rows);
    Fixture w;
    w.find<QLineEdit>("MaskEdit1")->setText(area);
    setCounts(w, counts);
    setVotes(w.form.get(), TableId::VotesA, 0, 1, votes[0]);
    setVotes(w.form.get(), TableId::VotesA, 4, 3, votes[1]);
    setVotes(w.form.get(), TableId::VotesIV, 0, 1, votes[2]);
    // A wrong value is typed first so the test can see the check refresh it.
    w.find<QLineEdit>("p_poslancov")->setText("320");  // refreshed by the check itself

    w.check();
    QCOMPARE(w.memo(), memo);
    QCOMPARE(w.find<QCheckBox>("bezchybnost")->isChecked(), withoutErrors);
    QCOMPARE(protocolRows(w), rows);
    // The check refreshed and stored the check numbers as it went.
    QCOMPARE(w.find<QLineEdit>("Editkc3a")->text(), votes[0]);
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::KC4], votes[2]);
    // Once the check ends, its button, the memo's wrapping, the hidden busy window and the enabled
    // form are all back.
    QVERIFY(w.find<QPushButton>("KontrolaZapisnice")->isEnabled());
    QCOMPARE(w.find<QTextEdit>("RichEdit1")->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
}

// Counts and a vote chosen to raise several findings. A second run must not add to the first run's
// protocol.
void CompleteCheckTest::twoRunsGiveTheSameProtocol() {
    Fixture w;
    setCounts(w, {"80", "100", "110", "120", "130"});
    setVotes(w.form.get(), TableId::VotesA, 4, 3, "200");
    w.check();
    const QStringList first = w.memo();
    const Rows firstRows = protocolRows(w);
    QVERIFY(first.size() > 5);
    w.check();
    QCOMPARE(w.memo(), first);
    QCOMPARE(protocolRows(w), firstRows);
    // Exactly one protocol row per memo line.
    QCOMPARE(firstRows.size(), first.size());
}

// A first check fills the protocol. A text that is not a number then makes the second check fail
// before its table is written.
void CompleteCheckTest::conversionErrorKeepsTheTable() {
    Fixture w;
    w.check();
    const Rows before = protocolRows(w);
    const bool verdict = w.find<QCheckBox>("bezchybnost")->isChecked();
    w.find<QLineEdit>("MaskEdit6")->setText("8x");
    w.ui.clear();
    w.find<QPushButton>("KontrolaZapisnice")->click();
    // The conversion error is the only message.
    QCOMPARE(w.ui.texts(), QStringList{"'8x' is not a valid integer value"});
    QCOMPARE(protocolRows(w), before);
    QCOMPARE(w.find<QCheckBox>("bezchybnost")->isChecked(), verdict);
    QVERIFY(w.find<QPushButton>("KontrolaZapisnice")->isEnabled());
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
}

// Switching to the protocol page alone runs the check.
void CompleteCheckTest::protocolPageRunsTheCheck() {
    Fixture w;
    QTabBar *bar = w.find<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(FormT10::PageProtocol).center());
    WindowFixture::settle();
    // All counts 0: I11 alone, so the record counts as without errors.
    QCOMPARE(w.memo(), (QStringList{kI11, QStringLiteral("          BEZ CHÝB")}));
    QVERIFY(w.find<QCheckBox>("bezchybnost")->isChecked());
    QCOMPARE(protocolRows(w).size(), 2);
}

// Fills counts, votes in all three vote tables, a run of the check and two header cells. It then
// keeps what the reset must leave alone: the protocol file, memo, verdict and stored KC3A.
void CompleteCheckTest::resetAfterYes() {
    Fixture w;
    setCounts(w, {"100", "80", "80", "75", "78"});
    // Button8 checks and stores the counts.
    w.find<QPushButton>("Button8")->click();  // the counts checked and stored
    setVotes(w.form.get(), TableId::VotesA, 0, 1, "75");
    setVotes(w.form.get(), TableId::VotesB, 39, 7, "3");
    setVotes(w.form.get(), TableId::VotesIV, 7, 7, "78");
    w.check();
    store::Table &header = w.form->table(TableId::Zapisnica);
    store::updateRow(header, {{0, "19.11.2005"}, {6, QStringLiteral("Ján Novák")}});
    const QByteArray protocolFile = fileBytes(w.workdir.file("data/chybovy_protokol.dbf"));
    const QStringList memo = w.memo();
    const bool verdict = w.find<QCheckBox>("bezchybnost")->isChecked();
    const QString kc3a = w.fileRow(TableId::Stav)[store::stav::KC3A];

    w.ui.clear();
    // One yes is queued for the reset's question.
    w.ui.yesNoAnswers = {true};
    w.find<QPushButton>("erase_tables")->click();
    WindowFixture::settle();

    QCOMPARE(w.ui.texts(), QStringList{"Naozaj chcete vymazať databázu?"});
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Warning);
    for (TableId id : {TableId::VotesA, TableId::VotesB, TableId::VotesIV}) {
        // VotesIV has 8 rows, the two council tables 40 each. The reset keeps every row.
        const int rows = id == TableId::VotesIV ? 8 : 40;
        QCOMPARE(w.form->table(id).recordCount(), rows);
        for (int r = 0; r < rows; ++r) {
            const QStringList row = w.fileRow(id, r);
            for (int f : {1, 3, 5, 7})
                QCOMPARE(row[f], QStringLiteral("0"));
            // Field 0 keeps the candidate's number followed by a dot; only the four vote fields go
            // to 0.
            QCOMPARE(row[0], QString::number(store::candidateAt(id, r, 0)) + u'.');
        }
    }
    const QStringList stav = w.fileRow(TableId::Stav);
    // The area (101) stays, the next nine fields go to 0 and the municipality name becomes the
    // placeholder.
    QCOMPARE(stav.mid(0, 11), (QStringList{"101", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-- OBEC --"}));
    QCOMPARE(stav[store::stav::KC3A], kc3a);  // stored check numbers wait for the next computation
    const QStringList head = w.fileRow(TableId::Zapisnica);
    // The header keeps its date and loses the name typed in field 6.
    QCOMPARE(head[0], QStringLiteral("19.11.2005"));
    QCOMPARE(head[6], QString());
    QVERIFY(!head[22].isEmpty());  // stamped
    // The reset leaves the protocol file, the memo and the verdict as the last check left them.
    QCOMPARE(fileBytes(w.workdir.file("data/chybovy_protokol.dbf")), protocolFile);
    QCOMPARE(w.memo(), memo);
    QCOMPARE(w.find<QCheckBox>("bezchybnost")->isChecked(), verdict);

    QCOMPARE(w.find<QLineEdit>("MaskEdit1")->text(), QStringLiteral("101"));
    // Right after the reset the screen shows the zeros padded to the fields' widths.
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), QStringLiteral("000000"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), QStringLiteral("000"));
    QCOMPARE(w.find<QLabel>("Label6")->text(), QStringLiteral("-- OBEC --"));
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit4")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("EditRkc2")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("EditRkc3a")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("Editkc3a")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("phl_3")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));  // looked up again
    QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QStringLiteral("10"));
    // Focus goes back to the area field.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit1")));
    QVERIFY(w.find<QPushButton>("erase_tables")->isEnabled());
    QVERIFY(!w.busy.isVisible());

    // Read back after a restart, the same stored zeros show unpadded.
    w.restart();
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), QStringLiteral("0"));
}

// Answering no must leave every table file byte for byte as it was.
void CompleteCheckTest::resetAfterNo() {
    Fixture w;
    setVotes(w.form.get(), TableId::VotesA, 0, 1, "75");
    QStringList files;
    for (const auto &s : store::schemas())
        files << w.workdir.file(QString(s.path).replace(u'\\', u'/'));
    QList<QByteArray> before;
    for (const QString &f : files)
        before << fileBytes(f);
    // A wrong value shows whether the look-up still runs after a declined reset.
    w.find<QLineEdit>("p_poslancov")->setText("5");
    w.ui.clear();
    // Unlike resetAfterYes, no yes answer is queued before the click.
    w.find<QPushButton>("erase_tables")->click();
    WindowFixture::settle();
    QCOMPARE(w.ui.texts().join(" | "), QStringLiteral("Naozaj chcete vymazať databázu?"));
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(fileBytes(files[i]) == before[i], qPrintable(files[i]));
    // Even after a no, the look-up restores 39 and focus returns to the area field.
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit1")));
}

QTEST_MAIN(CompleteCheckTest)
#include "test_complete_check.moc"
