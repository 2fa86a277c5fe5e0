// The identification box through the real main window: typing the three
// codes and leaving the box runs the check with its exact messages, focus
// moves, look-ups and state-table writes.
#include "store/schema.h"
#include "support/window_fixture.h"

#include <QCheckBox>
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

// Name the default code lists give municipality 500 in area 101, shown in Label6 once the look-up
// succeeds.
const QString kName = QStringLiteral("Testovce nad Váhom");
// Label6 text when no municipality matches the typed codes, as in the unknown-municipality and
// empty-area rows.
const QString kInitialName = QStringLiteral("-- OBEC --");
// Expected box when area 102 does not match municipality 500; it repeats the typed area,
// municipality and the name found for 500.
const QString kAreaMessage = QStringLiteral(
    "Chybný kód Volebného obvodu alebo Obce (Volebný obvod = 102 ,  Obec = 500  Testovce nad Váhom )");

// Focuses each field before setting its text, so each earlier field gets its focus-out as the next
// one takes focus. Recorded messages are cleared only after all three are typed: boxes raised
// while moving inside the box are dropped, and only what leaving it raises is checked.
void typeIdentification(WindowFixture &w, const QString &area, const QString &obec, const QString &okrsok) {
    const std::pair<const char *, QString> typed[] = {
        {"MaskEdit1", area}, {"MaskEdit2", obec}, {"MaskEdit3", okrsok}};
    for (const auto &[name, text] : typed) {
        auto *field = w.find<QLineEdit>(name);
        w.focus(field);
        field->setText(text);
    }
    w.ui.clear();
    // Leave the box for the first count of page II.
    w.focus(w.find<QLineEdit>("MaskEdit4"));
}

// Reads the single Stav row and returns its area, municipality, district, KC1 and name columns in
// that order, so tests can compare the whole identification as one list.
QStringList stavIdentification(const WindowFixture &w) {
    const QStringList row = w.fileRow(TableId::Stav);
    return {row[store::stav::VOL_OBV], row[store::stav::OBEC], row[store::stav::VOL_OKRSOK],
            row[store::stav::KC1], row[store::stav::NAZOV_OBCE]};
}

} // namespace

// Drives the identification box through a full main window built by WindowFixture; each test
// builds its own window, so no state carries between tests.
class IdentificationTest : public QObject {
    Q_OBJECT
private slots:
    void leavingTheBox_data();
    void leavingTheBox();
    void defaultsAreAnnouncedOnce();
    void blankChairmanCountIsTakenSilently();
    void districtFindingAfterCorrectCheckKeepsFlag();
    void protocolPageFollowsTheKeptFlag_data();
    void protocolPageFollowsTheKeptFlag();
    void notANumberInCodeListEndsTheCheck();
    void restartRestoresTheIdentification();
    void protocolModeWritesMemoLinesAndMovesFocus();
};

// Each row gives the three typed codes and what must follow: the exact boxes in order, the shown
// district, name and KC1, the header flag, the focused field and the stored Stav columns.
void IdentificationTest::leavingTheBox_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("obec");
    QTest::addColumn<QString>("okrsok");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("district");  // MaskEdit3 after leaving
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kc1");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("stored");  // empty: stav keeps its delivered row

    const QStringList untouched;
    // For municipality 500, KC1 is 601 plus the district: district 3 gives 604, 5 gives 606, and
    // an empty district, read as 1, gives 602.
    QTest::newRow("correct") << "101" << "500" << "3" << QStringList{} << "3" << kName << "604" << true
                             << "MaskEdit4" << QStringList{"101", "500", "3", "604", kName};
    QTest::newRow("last district") << "101" << "500" << "5" << QStringList{} << "5" << kName << "606" << true
                                   << "MaskEdit4" << QStringList{"101", "500", "5", "606", kName};
    QTest::newRow("leading zeros dropped") << "101" << "500" << "003" << QStringList{} << "3" << kName << "604"
                                           << true << "MaskEdit4" << QStringList{"101", "500", "3", "604", kName};
    QTest::newRow("empty district is 1") << "101" << "500" << "" << QStringList{} << "1" << kName << "602" << true
                                         << "MaskEdit4" << QStringList{"101", "500", "1", "602", kName};
    // Municipality 500 has 5 districts, so 6 fails with K02. KC1 falls to 0, the header flag stays
    // off, focus returns to MaskEdit3 and Stav keeps its row.
    QTest::newRow("district above count")
        << "101" << "500" << "6"
        << QStringList{"K02 : Chybný kód Volebného okrsku, zaz.= 6   počet okrskov v obci: 5"} << "6" << kName
        << "0" << false << "MaskEdit3" << untouched;
    // The district is read as a number, so '007' appears as 7 both in the K02 text and in
    // MaskEdit3.
    QTest::newRow("district 007") << "101" << "500" << "007"
                                  << QStringList{"K02 : Chybný kód Volebného okrsku, zaz.= 7   počet okrskov v obci: 5"}
                                  << "7" << kName << "0" << false << "MaskEdit3" << untouched;
    QTest::newRow("district 0") << "101" << "500" << "0"
                                << QStringList{"K02 : Chybný kód Volebného okrsku, zaz.= 0   počet okrskov v obci: 5"}
                                << "0" << kName << "0" << false << "MaskEdit3" << untouched;
    // The municipality is still found, so the name shows and Edit3 gets 503. The area mismatch
    // sends focus to MaskEdit1, and the default-count box follows the mismatch box.
    QTest::newRow("wrong area") << "102" << "500" << "3"
                                << QStringList{kAreaMessage, QStringLiteral("Nenašiel sa počet kandidatov na poslavcov.\rDatabáza neobsahuje údaje o volebnom obvode.\rNastaví sa 320")} << "3" << kName << "503"
                                << false << "MaskEdit1" << untouched;
    QTest::newRow("unknown municipality") << "101" << "999" << "3"
                                          << QStringList{"K01 : Chybný kód obce zaz.= 999"} << "3" << kInitialName
                                          << "0" << false << "MaskEdit2" << untouched;
    // An empty area matches no area or region, so both default boxes follow K01. Focus goes to
    // MaskEdit2, the field that failed first.
    QTest::newRow("empty area") << "" << "999" << "1"
                                << QStringList{"K01 : Chybný kód obce zaz.= 999", QStringLiteral("Nenašiel sa počet kandidatov na poslavcov.\rDatabáza neobsahuje údaje o volebnom obvode.\rNastaví sa 320"),
                                               QStringLiteral("Nenašiel sa počet kandidatov na predsedu.\rDatabáza neobsahuje údaje o samosprávnom kraji.\rNastaví sa 32")}
                                << "1" << kInitialName << "0" << false << "MaskEdit2" << untouched;
}

// Compares messages, visible fields, focus and Stav for one row. Every box must be of the
// Information kind, and the focused line edit must have all its text selected.
void IdentificationTest::leavingTheBox() {
    QFETCH(QString, area);
    QFETCH(QString, obec);
    QFETCH(QString, okrsok);
    QFETCH(QStringList, messages);
    QFETCH(QString, district);
    QFETCH(QString, name);
    QFETCH(QString, kc1);
    QFETCH(bool, header);
    QFETCH(QString, focus);
    QFETCH(QStringList, stored);

    WindowFixture w;
    // Taken before typing so rows that must not write can be compared with the delivered row.
    const QStringList before = stavIdentification(w);
    typeIdentification(w, area, obec, okrsok);

    QCOMPARE(w.ui.texts(), messages);
    for (const auto &m : w.ui.messages)
        QCOMPARE(m.kind, MessageKind::Information);
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), district);
    QCOMPARE(w.find<QLabel>("Label6")->text(), name);
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), kc1);
    QCOMPARE(w.find<QCheckBox>("chlavicka")->isChecked(), header);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The field sent back to is typed over, like any field the program
    // brings the focus into.
    if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        QCOMPARE(field->selectedText(), field->text());
    // An empty 'stored' list means the failed check must leave Stav exactly as it was delivered.
    QCOMPARE(stavIdentification(w), stored.isEmpty() ? before : stored);
}

// An area and region missing from the lists each raise one box and set their count to the default:
// 320 candidates and 32 chairmen. Re-entering the box and leaving it to MaskEdit5 must raise
// neither box again and keep 320.
void IdentificationTest::defaultsAreAnnouncedOnce() {
    WindowFixture w;
    typeIdentification(w, "909", "777777", "1");  // neither area nor region listed
    QCOMPARE(w.ui.texts(), (QStringList{QStringLiteral("Nenašiel sa počet kandidatov na poslavcov.\rDatabáza neobsahuje údaje o volebnom obvode.\rNastaví sa 320"), QStringLiteral("Nenašiel sa počet kandidatov na predsedu.\rDatabáza neobsahuje údaje o samosprávnom kraji.\rNastaví sa 32")}));
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("320"));
    QCOMPARE(w.find<QLineEdit>("p_vol_poslancov")->text(), QStringLiteral("0"));  // no default for seats
    QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QStringLiteral("32"));

    w.ui.clear();
    w.focus(w.find<QLineEdit>("MaskEdit1"));
    w.focus(w.find<QLineEdit>("MaskEdit5"));
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("320"));
}

// Here the lists give 25 and 7 but a blank chairman count. Unlike a missing region, which gives 32
// with a box, the blank is copied into p_predsedov with no box.
void IdentificationTest::blankChairmanCountIsTakenSilently() {
    WindowFixture w;
    typeIdentification(w, "201", "501000", "1");
    QVERIFY(w.ui.texts().isEmpty());
    QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QString());
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("25"));
    QCOMPARE(w.find<QLineEdit>("p_vol_poslancov")->text(), QStringLiteral("7"));
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), QStringLiteral("501202"));
}

// After a correct check writes district 2, a K02 for district 9 leaves the header flag set. Edit3
// and Stav keep the values from the correct check (603, district 2), not anything derived from 9.
void IdentificationTest::districtFindingAfterCorrectCheckKeepsFlag() {
    WindowFixture w;
    typeIdentification(w, "101", "500", "2");
    QVERIFY(w.find<QCheckBox>("chlavicka")->isChecked());
    typeIdentification(w, "101", "500", "9");
    // Exactly one box: the K02 for district 9.
    QCOMPARE(w.ui.texts().size(), 1);
    QVERIFY(w.find<QCheckBox>("chlavicka")->isChecked());
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), QStringLiteral("603"));
    QCOMPARE(stavIdentification(w), (QStringList{"101", "500", "2", "603", kName}));
}

void IdentificationTest::protocolPageFollowsTheKeptFlag_data() {
    QTest::addColumn<bool>("correctBefore");
    QTest::newRow("correct check before") << true;
    QTest::newRow("no correct check before") << false;
}

// The district finding leaves the header flag as it was, and the protocol
// page goes by that flag: the complete check runs only after a correct
// identification.
void IdentificationTest::protocolPageFollowsTheKeptFlag() {
    QFETCH(bool, correctBefore);
    WindowFixture w;
    if (correctBefore)
        typeIdentification(w, "101", "500", "2");
    typeIdentification(w, "101", "500", "9");
    w.ui.clear();

    QTabBar *bar = w.find<QTabWidget>("PageControl1")->tabBar();
    // Clicking the tab's centre goes through the tab bar as a user would, so the page change and
    // the focus-out it causes both run. settle then lets the queued events finish before the
    // checks.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(FormT10::PageProtocol).center());
    WindowFixture::settle();

    QCOMPARE(w.find<QCheckBox>("chlavicka")->isChecked(), correctBefore);
    // Leaving the box for the page runs its check once more, with its box.
    const QString k02 = QStringLiteral("K02 : Chybný kód Volebného okrsku, zaz.= 9   počet okrskov v obci: 5");
    const QString memo = w.find<QTextEdit>("RichEdit1")->toPlainText();
    if (correctBefore) {
        QCOMPARE(w.ui.texts(), QStringList{k02});
        QVERIFY2(memo.startsWith(k02), qPrintable(memo));
        QVERIFY(!w.find<QCheckBox>("bezchybnost")->isChecked());
    } else {
        // Without an earlier correct check the flag is off. The protocol page adds the header box,
        // and no complete check runs, so the memo stays empty.
        QCOMPARE(w.ui.texts(), (QStringList{k02, QStringLiteral("Nemáte dobre vyplnenú hlavičku")}));
        QCOMPARE(memo, QString());
    }
}

// A municipality record whose numeric column holds 'x' makes the integer conversion fail. The
// check stops with one Error box and writes nothing to Stav.
void IdentificationTest::notANumberInCodeListEndsTheCheck() {
    Workdir::Codelists lists = Workdir::defaultCodelists();
    // Appended after the default records so that code 600 in area 101 resolves to this bad record.
    lists.obce += codelistText({QStringLiteral("101|600|Zlá obec|x|9|")});
    WindowFixture w(lists);
    const QStringList before = stavIdentification(w);
    typeIdentification(w, "101", "600", "1");
    QCOMPARE(w.ui.texts(), QStringList{"'x' is not a valid integer value"});
    QCOMPARE(w.ui.messages.first().kind, MessageKind::Error);
    QCOMPARE(stavIdentification(w), before);
}

// After a correct check and a restart, the three codes, KC1 and the name come back from storage.
// MaskEdit5 returns to 0, the header flag is off, page II is current and focus is on MaskEdit1.
void IdentificationTest::restartRestoresTheIdentification() {
    WindowFixture w;
    typeIdentification(w, "101", "500", "4");
    w.find<QLineEdit>("MaskEdit5")->setText("77");  // never checked: not stored
    w.restart();
    QCOMPARE(w.find<QLineEdit>("MaskEdit1")->text(), QStringLiteral("101"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), QStringLiteral("500"));
    QCOMPARE(w.find<QLineEdit>("MaskEdit3")->text(), QStringLiteral("4"));
    QCOMPARE(w.find<QLineEdit>("Edit3")->text(), QStringLiteral("605"));
    QCOMPARE(w.find<QLabel>("Label6")->text(), kName);
    QCOMPARE(w.find<QLineEdit>("MaskEdit5")->text(), QStringLiteral("0"));
    QCOMPARE(w.find<QCheckBox>("chlavicka")->isChecked(), false);
    QCOMPARE(w.find<QTabWidget>("PageControl1")->currentIndex(), int(FormT10::PageII));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit1")));
}

// The codes are set without focusing their fields, and recorded boxes are cleared after focus
// moves to MaskEdit6, so the box check's messages do not count.
void IdentificationTest::protocolModeWritesMemoLinesAndMovesFocus() {
    WindowFixture w;
    w.find<QLineEdit>("MaskEdit1")->setText("101");
    w.find<QLineEdit>("MaskEdit2")->setText("999");
    w.focus(w.find<QLineEdit>("MaskEdit6"));
    w.ui.clear();
    QTextEdit *memo = w.find<QTextEdit>("RichEdit1");
    // The complete check gives the identification's finding as a memo line,
    // not a box; the counts, all 0, add I11.
    w.find<QPushButton>("KontrolaZapisnice")->click();
    // The memo holds exactly two lines: K01 from the identification, then I11.
    QCOMPARE(memo->toPlainText().split(u'\n'),
             (QStringList{QStringLiteral("K01 : Chybný kód obce zaz.= 999"),
                          QStringLiteral("I11 : Rovnaký počet oprávnených osôb vo volebnom okrsku zapísaných do "
                                         "zoznamu voličov a počet voličov, ktorým boli vydané obálky ")}));
    QVERIFY(w.ui.texts().isEmpty());
    // After the complete check, focus lands on MaskEdit2, the field whose code failed.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.find<QLineEdit>("MaskEdit2")));
}

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(IdentificationTest)
#include "test_identification.moc"
