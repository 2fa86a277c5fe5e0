// The record header through the real main window: the edits bound to the
// header row, the clearing and the stamp, the Enter chain and the Tab order,
// the masks of the date and the times, and typed text reaching the file when
// an edit is left. The page is never shown in the program; here it is shown
// and enabled so that keys can reach it.
#include "app/page_header.h"
#include "record/print_tables.h"
#include "record/record_header.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;
namespace zap = zenta::record::zapisnica;

namespace {

const QDateTime kFixedTime(QDate(2005, 3, 5), QTime(7, 4, 9));
const QString kFixedStamp = QStringLiteral("05.03.2005,  07:04.09");

int fieldNamed(const QString &name) {
    const auto &fields = store::schema(TableId::Zapisnica).fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == name)
            return int(i);
    qFatal("no header field %s", qPrintable(name));
}

int fieldOf(const HeaderPage *page, const QLineEdit *edit) {
    for (const auto &[field, bound] : page->boundEdits())
        if (bound == edit)
            return fieldNamed(field);
    qFatal("edit %s is not bound", qPrintable(edit->objectName()));
}

QString focusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// A header row with a text in every field, the masked ones in their stored
// form.
QStringList filledRow() {
    QStringList row;
    for (int f = 0; f < zap::kFieldCount; ++f)
        row << QString::number(10 + f);
    row[zap::DAT_KON] = QStringLiteral("10.10.2010");
    row[zap::CAS_ZACIAT] = QStringLiteral(" 7:00");
    row[zap::CAS_UKONCE] = QStringLiteral("22:00");
    row[zap::DALEJ_BOLI] = QStringLiteral("Peter Ďurica, Ľudmila Kňazová");
    row[zap::DAT_HOD_PO] = QStringLiteral("01.01.2005,  00:00.00");
    return row;
}

void writeRow(store::Table &table, const QStringList &row) {
    table.first();
    table.edit();
    for (int f = 0; f < row.size(); ++f)
        table.setText(f, row[f]);
    table.post();
}

// Types as a user does, one character at a time, whatever the alphabet.
void typeText(QWidget *widget, const QString &text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selects the whole text and types over it; an empty text clears the edit.
void typeOver(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    edit->setCursorPosition(0);
    typeText(edit, text);
}

struct HeaderWindow : WindowFixture {
    HeaderWindow() {
        // A correct Part I, so that its check lets the focus go.
        identify();
        auto *pages = find<QTabWidget>("PageControl1");
        pages->setTabVisible(FormT10::PageHeader, true);
        pages->setTabEnabled(FormT10::PageHeader, true);
        form->setActivePage(FormT10::PageHeader);
        focus(edit("DBEdit1"));
        ui.clear();
    }
    HeaderPage *page() const { return find<HeaderPage>("TabSheet2"); }
    store::Table &table() const { return form->table(TableId::Zapisnica); }
    QLineEdit *edit(const QString &name) const { return find<QLineEdit>(page(), name); }
};

} // namespace

class RecordHeaderWindowTest : public QObject {
    Q_OBJECT
private slots:
    void editsShowTheRowAfterStart();
    void clearing_data();
    void clearing();
    void stampAlone();
    void enterChain_data();
    void enterChain();
    void tabOrder_data();
    void tabOrder();
    void maskedEntry_data();
    void maskedEntry();
    void typedTextReachesTheFile_data();
    void typedTextReachesTheFile();
};

void RecordHeaderWindowTest::editsShowTheRowAfterStart() {
    HeaderWindow w;
    const QStringList row = filledRow();
    writeRow(w.table(), row);
    w.restart();
    QCOMPARE(w.page()->boundEdits().size(), std::size_t(zap::kFieldCount));
    for (const auto &[field, edit] : w.page()->boundEdits()) {
        const int f = fieldNamed(field);
        const std::optional<QString> mask = record::entryMask(f);
        if (mask)
            QCOMPARE(edit->displayText(), record::maskedEditText(*mask, row[f]));
        else
            QCOMPARE(edit->text(), row[f]);
    }
    // The masked edits show every digit where it was typed.
    QCOMPARE(w.edit("DBEdit9")->displayText(), QStringLiteral("_7:00"));
    QCOMPARE(w.edit("DBEdit11")->displayText(), QStringLiteral("10.10.2010"));
    QCOMPARE(w.edit("DBEdit8")->text(), row[zap::DAT_HOD_PO]);
    // The clock is no field of the row.
    QVERIFY(w.edit("akt_cas")->text() != row[zap::DAT_HOD_PO]);
    QVERIFY(w.edit("DBEdit8")->isHidden());
    QVERIFY(w.edit("DBEdit8")->isReadOnly());
}

void RecordHeaderWindowTest::clearing_data() {
    QTest::addColumn<bool>("withRow");
    QTest::newRow("delivered row") << true;
    QTest::newRow("table without a row") << false;
}

void RecordHeaderWindowTest::clearing() {
    QFETCH(bool, withRow);
    HeaderWindow w;
    const QStringList row = filledRow();
    if (withRow) {
        writeRow(w.table(), row);
    } else {
        w.table().close();
        w.table().empty();
        w.table().open();
        QCOMPARE(w.table().recordCount(), 0);
    }
    // The reset of the database clears the header.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
    w.ui.yesNoAnswers = {true};
    w.find<QPushButton>("erase_tables")->click();
    w.settle();
    const QDateTime after = QDateTime::currentDateTime();
    const QString stamp = w.fileRow(TableId::Zapisnica)[zap::DAT_HOD_PO];
    const QDateTime stamped = QDateTime::fromString(stamp, QStringLiteral("dd.MM.yyyy,  hh:mm.ss"));
    QVERIFY2(stamped.isValid() && before <= stamped && stamped <= after, qPrintable(stamp));

    QStringList expected;
    for (int f = 0; f < zap::kFieldCount; ++f)
        expected << QString();
    expected[zap::DAT_HOD_PO] = stamp;
    // The date of the election survives the clearing.
    if (withRow)
        expected[zap::DAT_KON] = row[zap::DAT_KON];
    QCOMPARE(w.fileRow(TableId::Zapisnica), expected);
    QCOMPARE(w.table().recordCount(), 1);
    // The edits follow at once.
    QCOMPARE(w.edit("DBEdit3")->text(), QString());
    QCOMPARE(w.edit("DBEdit23")->text(), QString());
    QCOMPARE(w.edit("DBEdit9")->displayText(), QStringLiteral("__:__"));
    QCOMPARE(w.edit("DBEdit8")->text(), stamp);
    QCOMPARE(w.edit("DBEdit11")->text(), withRow ? row[zap::DAT_KON] : QStringLiteral(".."));
}

void RecordHeaderWindowTest::stampAlone() {
    HeaderWindow w;
    QStringList row = filledRow();
    writeRow(w.table(), row);
    // As before each printout; the edit follows the row.
    record::stampHeader(w.table(), kFixedTime);
    row[zap::DAT_HOD_PO] = kFixedStamp;
    QCOMPARE(w.fileRow(TableId::Zapisnica), row);
    QCOMPARE(w.edit("DBEdit8")->text(), kFixedStamp);
}

void RecordHeaderWindowTest::enterChain_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const int enter = Qt::Key_Return;
    const char *chain[] = {"DBEdit1",  "DBEdit2",  "DBEdit3",  "DBEdit25", "DBEdit4",  "DBEdit5",
                           "DBEdit6",  "DBEdit7",  "DBEdit24", "DBEdit12", "DBEdit13", "DBEdit14",
                           "DBEdit15", "DBEdit16", "DBEdit17", "DBEdit18", "DBEdit19", "DBEdit20",
                           "DBEdit21", "DBEdit22", "DBEdit23", "DBEdit9",  "DBEdit10", "DBEdit11"};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i)
        QTest::addRow("%s", chain[i]) << chain[i] << enter << chain[i + 1];
    QTest::newRow("CLEN12 keypad Enter") << "DBEdit23" << int(Qt::Key_Enter) << "DBEdit9";
    QTest::newRow("DAT_KON ends it") << "DBEdit11" << enter << "DBEdit11";
}

void RecordHeaderWindowTest::enterChain() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    HeaderWindow w;
    const QStringList before = w.fileRow(TableId::Zapisnica);
    QLineEdit *edit = w.edit(from);
    w.focus(edit);
    const QString text = edit->text();
    QTest::keyClick(edit, Qt::Key(key));
    w.settle();
    QCOMPARE(focusName(), to);
    // The key itself does nothing else: no text, no write, no message.
    QCOMPARE(edit->text(), text);
    QCOMPARE(w.fileRow(TableId::Zapisnica), before);
    QCOMPARE(w.ui.texts(), QStringList());
}

void RecordHeaderWindowTest::tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The Tab order differs from the Enter chain after OKOLNOSTI and after
    // the date.
    QTest::newRow("DAT_KON to CLEN01") << "DBEdit11" << "DBEdit12";
    QTest::newRow("OKOLNOSTI to CAS_ZACIAT") << "DBEdit24" << "DBEdit9";
    QTest::newRow("CAS_UKONCE to DAT_KON") << "DBEdit10" << "DBEdit11";
    QTest::newRow("DALEJ_BOLI to POC_STRAN") << "DBEdit3" << "DBEdit25";
}

void RecordHeaderWindowTest::tabOrder() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    HeaderWindow w;
    w.focus(w.edit(from));
    QTest::keyClick(w.edit(from), Qt::Key_Tab);
    w.settle();
    QCOMPARE(focusName(), to);
}

void RecordHeaderWindowTest::maskedEntry_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the field's text in the file afterwards
    QTest::addColumn<QString>("shown");   // what the edit shows afterwards
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString time = QStringLiteral("Neúplný údaj: vyplňte celý čas v tvare hh:mm, napríklad 7:05 alebo 14:05.");
    const QString date = QStringLiteral("Neúplný údaj: vyplňte celý dátum v tvare dd.mm.rrrr, napríklad 19.11.2005.");
    const QStringList row = filledRow();
    QTest::newRow("start one-digit hour") << "DBEdit9" << "7:05" << " 7:05" << "_7:05" << "";
    QTest::newRow("end two-digit hour") << "DBEdit10" << "1405" << "14:05" << "14:05" << "";
    QTest::newRow("start cleared") << "DBEdit9" << "" << "" << "__:__" << "";
    QTest::newRow("start hour only") << "DBEdit9" << "7" << row[zap::CAS_ZACIAT] << "7_:__" << time;
    QTest::newRow("end ambiguous") << "DBEdit10" << "705" << row[zap::CAS_UKONCE] << "70:5_" << time;
    QTest::newRow("date full") << "DBEdit11" << "19112005" << "19.11.2005" << "19.11.2005" << "";
    QTest::newRow("date short day and month") << "DBEdit11" << "7.3.2005" << " 7. 3.2005" << "_7._3.2005" << "";
    QTest::newRow("date cleared") << "DBEdit11" << "" << "" << "__.__.____" << "";
    QTest::newRow("date short year") << "DBEdit11" << "1911200" << row[zap::DAT_KON] << "19.11.200_" << date;
    // A second full stop does not skip the month; the year ends up short.
    QTest::newRow("date without month") << "DBEdit11" << "19..2005" << row[zap::DAT_KON] << "19.20.05__" << date;
    QTest::newRow("date without year") << "DBEdit11" << "1911" << row[zap::DAT_KON] << "19.11.____" << date;
}

void RecordHeaderWindowTest::maskedEntry() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    HeaderWindow w;
    QStringList row = filledRow();
    writeRow(w.table(), row);
    QLineEdit *e = w.edit(edit);
    w.focus(e);
    typeOver(e, typed);
    QTest::keyClick(e, Qt::Key_Tab);
    w.settle();

    row[fieldOf(w.page(), e)] = stored;
    QCOMPARE(w.fileRow(TableId::Zapisnica), row);
    QCOMPARE(e->displayText(), shown);
    if (message.isEmpty()) {
        QCOMPARE(w.ui.texts(), QStringList());
        QVERIFY(focusName() != edit);
    } else {
        QCOMPARE(w.ui.messages.size(), 1);
        QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
        QCOMPARE(w.ui.messages[0].text, message);
        // Back to the edit, the typed digits kept for mending.
        QCOMPARE(focusName(), edit);
    }
}

void RecordHeaderWindowTest::typedTextReachesTheFile_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::newRow("C_POC_CLEN") << "DBEdit1" << "11";
    QTest::newRow("DALEJ_BOLI") << "DBEdit3" << "Ľubomír Čierny, pozorovateľ";
    QTest::newRow("PRED_VOL_K") << "DBEdit4" << "Ján Novák";
    QTest::newRow("CLEN12") << "DBEdit23" << "Mária Šťastná";
    QTest::newRow("OKOLNOSTI") << "DBEdit24" << "Hlasovanie prebehlo bez rušenia.";
    QTest::newRow("POC_STRAN emptied") << "DBEdit25" << "";
}

void RecordHeaderWindowTest::typedTextReachesTheFile() {
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    HeaderWindow w;
    QStringList row = filledRow();
    writeRow(w.table(), row);
    QLineEdit *e = w.edit(edit);
    w.focus(e);
    typeOver(e, typed);
    // Nothing is written while the edit keeps the focus...
    w.settle();
    QCOMPARE(w.fileRow(TableId::Zapisnica), row);
    // ...and everything as soon as it loses it.
    w.focus(w.edit(edit == u"DBEdit12" ? "DBEdit1" : "DBEdit12"));
    row[fieldOf(w.page(), e)] = typed;
    QCOMPARE(w.fileRow(TableId::Zapisnica), row);
    QCOMPARE(w.ui.texts(), QStringList());
    // It is there after a restart.
    w.restart();
    QCOMPARE(w.edit(edit)->text(), typed);
}

QTEST_MAIN(RecordHeaderWindowTest)
#include "test_record_header.moc"
