// The binding of the state table `stav` to the window's controls: each
// position shows in its own control, a write reaches only the positions
// given, and the header flag is kept apart from the box that shows it.
#include "app/bottom_panels.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "app/state_binding.h"
#include "store/schema.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;
using namespace store::stav;

namespace {

// The window's record bound as the window binds it, its panels found by
// their object names.
std::unique_ptr<StateBinding> bind(const WindowFixture &w) {
    // The panels are passed in this fixed order together with the window's state table. The caller
    // owns the returned binding.
    return bindRecordState({w.find<Part1Panel>("GroupBox2"), w.find<Part2Page>("TabSheet1"),
                            w.find<CouncilVotesPage>("TabSheet3"), w.find<CouncilVotesPage>("TabSheet6"),
                            w.find<ChairmanVotesPage>("TabSheet7"), w.find<CandidatesPanel>("GroupBox7"),
                            w.find<FiguresPanel>("GroupBox3"), w.find<ProtocolPage>("TabSheet5")},
                           w.form->table(TableId::Stav));
}

// Every bound control in these tests is a line edit or a label.
QString shown(const QObject *control) {
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return qobject_cast<const QLabel *>(control)->text();
}

} // namespace

class StateBindingTest : public QObject {
    Q_OBJECT
private slots:
    void eachFieldShowsInItsControl_data();
    void eachFieldShowsInItsControl();
    void writeReachesOnlyTheGivenPositions();
    void headerFlagIsOnlyShownByItsBox();
};

void StateBindingTest::eachFieldShowsInItsControl_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("control");
    // Each position of the state row paired with the object name of the control that shows it.
    const std::pair<int, const char *> fields[] = {
        {VOL_OBV, "MaskEdit1"},   {OBEC, "MaskEdit2"},      {VOL_OKRSOK, "MaskEdit3"}, {KC1, "Edit3"},
        {POC_OPR_OS, "MaskEdit4"}, {VYD_OBAL, "MaskEdit5"},  {ODOV_OBAL, "MaskEdit6"},  {PL_HL_ZAST, "MaskEdit7"},
        {PL_HL_PRED, "MaskEdit8"}, {KC2, "Edit10"},          {NAZOV_OBCE, "Label6"},    {KC3A, "Editkc3a"},
        {KC3B, "Editkc3b"},        {KC3C, "Editkc3c"},       {KC3D, "Editkc3d"},        {KC3E, "Editkc3e"},
        {KC3F, "Editkc3f"},        {KC3G, "Editkc3g"},       {KC3H, "Editkc3h"},        {KC4, "Edit4"}};
    // Makes sure the list has as many entries as the state row has fields.
    static_assert(std::size(fields) == kFieldCount);
    for (const auto &[position, control] : fields)
        QTest::newRow(control) << position << QString::fromLatin1(control);
}

void StateBindingTest::eachFieldShowsInItsControl() {
    QFETCH(int, position);
    QFETCH(QString, control);
    WindowFixture w;
    const auto binding = bind(w);
    const QObject *shownBy = w.find<QObject>(control);

    // The binding also maps a control back to its position.
    QCOMPARE(binding->positionOf(shownBy), position);
    binding->setText(position, QStringLiteral("47"));
    QCOMPARE(shown(shownBy), QStringLiteral("47"));
    // read() collects what the controls show, so text set through the binding comes back at the
    // same position.
    QCOMPARE(binding->read()[size_t(position)], QStringLiteral("47"));

    record::StateRow row = binding->read();
    row[size_t(position)] = QStringLiteral("81");
    // show() puts a whole row into the controls.
    binding->show(row);
    QCOMPARE(shown(shownBy), QStringLiteral("81"));
}

void StateBindingTest::writeReachesOnlyTheGivenPositions() {
    WindowFixture w;
    const auto binding = bind(w);
    const QStringList before = w.fileRow(TableId::Stav);
    const QString shownMunicipality = w.find<QLineEdit>("MaskEdit2")->text();

    // stored() is the row as kept by the binding, apart from what the controls show.
    record::StateRow row = binding->stored();
    row[OBEC] = QStringLiteral("500");
    row[KC2] = QStringLiteral("77");
    row[POC_OPR_OS] = QStringLiteral("12");  // not among the positions written
    const int written[] = {OBEC, KC2};
    // Only OBEC and KC2 are written, so the change to POC_OPR_OS goes nowhere.
    binding->write(row, written);

    const QStringList after = w.fileRow(TableId::Stav);
    for (int i = 0; i < kFieldCount; ++i) {
        // Written positions must hold the new values; every other field keeps what the file had
        // before.
        const QString expected = i == OBEC || i == KC2 ? row[size_t(i)] : before[i];
        QVERIFY2(after[i] == expected, qPrintable(QString::number(i) + u' ' + after[i]));
    }
    QCOMPARE(binding->stored()[OBEC], QStringLiteral("500"));
    QCOMPARE(binding->stored()[POC_OPR_OS], before[POC_OPR_OS]);
    // The write reaches the file and the stored row but leaves the shown text unchanged.
    QCOMPARE(w.find<QLineEdit>("MaskEdit2")->text(), shownMunicipality);
}

void StateBindingTest::headerFlagIsOnlyShownByItsBox() {
    WindowFixture w;
    const auto binding = bind(w);
    QCheckBox *box = w.find<QCheckBox>("chlavicka");
    // The flag starts false.
    QVERIFY(!binding->headerCorrect());

    binding->setHeaderCorrect(true);
    QVERIFY(box->isChecked());
    box->setChecked(false);
    // Unchecking the box by hand does not change the flag. Only setHeaderCorrect sets it, and it
    // updates the box as it does.
    QVERIFY(binding->headerCorrect());

    binding->setHeaderCorrect(false);
    QVERIFY(!box->isChecked());
    QVERIFY(!binding->headerCorrect());
}

QTEST_MAIN(StateBindingTest)
#include "test_state_binding.moc"
