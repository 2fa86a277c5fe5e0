// The code-list import through the real main window: the ticked lists are
// offered in turn, each file is read and checked whole, and a table is
// replaced only by a file whose every line has the right number of cells.
#include "store/dbf_file.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

const QStringList kFilters = {QStringLiteral("Exporty (*.txt)"), QStringLiteral("Všetky súbory (*.*)")};
const QString kUnchanged = QStringLiteral("<unchanged>");

const TableId kLists[] = {TableId::Kraje, TableId::Obce, TableId::Obvody};
const char *const kFileNames[] = {"KRAJE05.TXT", "OBCE05.TXT", "OBVODY05.TXT"};
const char *const kTitles[] = {"Import číselníka KRAJE05", "Import číselníka OBCE05", "Import číselníka OBVODY05"};

QByteArray fileBytes(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString writeSource(const Workdir &w, const QString &name, const QByteArray &content) {
    const QString path = QDir(w.path()).filePath(QStringLiteral("ciselniky/") + name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Rows of a table file as our store reads them, each row's texts joined by "|".
QStringList storedRows(const Workdir &w, TableId id) {
    store::Table t(QStringLiteral("check"), store::schema(id).path, w.path());
    t.open();
    QStringList rows;
    for (int r = 0; r < t.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < t.fieldCount(); ++f)
            cells << t.textAt(r, f);
        rows << cells.join(u'|');
    }
    return rows;
}

QList<QTableView *> grids(const WindowFixture &w) {
    return {w.find<QTableView>("DBGrid1"), w.find<QTableView>("DBGrid2"), w.find<QTableView>("DBGrid3")};
}

// The import as its button runs it: an error ends it with its message. The
// button is disabled in this configuration; enabled here, its click runs the
// import as a user action.
void runImport(WindowFixture &w) {
    QPushButton *button = w.find<QPushButton>("Imp_vs_bd");
    button->setEnabled(true);
    button->click();
    WindowFixture::settle();
}

} // namespace

class CodelistImportTest : public QObject {
    Q_OBJECT
private slots:
    void import_data();
    void import();
    void bytesAreCopiedAndLongCellsCut();
    void partOneIsRefreshedOnTheNextCheck();
    void unreadableFileEndsTheRun();
};

// Columns: which lists are ticked and the file chosen for each ("" for a
// cancelled dialog); what is shown; each table afterwards (its rows, or
// unchanged byte for byte) and what Memo1 holds at the end.
void CodelistImportTest::import_data() {
    QTest::addColumn<QString>("ticked");  // "1" per ticked box, in order
    QTest::addColumn<QByteArray>("kraje");
    QTest::addColumn<QByteArray>("obce");
    QTest::addColumn<QByteArray>("obvody");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("krajeRows");
    QTest::addColumn<QStringList>("obceRows");
    QTest::addColumn<QStringList>("obvodyRows");
    QTest::addColumn<QString>("memo");

    const QByteArray none;
    const QStringList unchanged{kUnchanged};
    QTest::newRow("7 cells, each closed: one row, first cell in KRAJ, seventh in TCK")
        << "100" << QByteArray("3|Nitriansky kraj|Nitrianskeho kraja|NITRIANSKY KRAJ|13|12|777|\r\n") << none << none
        << QStringList() << QStringList{"3|Nitriansky kraj|Nitrianskeho kraja|NITRIANSKY KRAJ|13|12|777"} << unchanged
        << unchanged << "";
    QTest::newRow("6 cells, last not closed: message, table unchanged, memo shows the line")
        << "100" << QByteArray("3|Nitriansky kraj|x|y|13|12|777\r\n") << none << none
        << QStringList{"Chyba!  Počet buniek : 6"} << unchanged << unchanged << unchanged
        << "3\nNitriansky kraj\nx\ny\n13\n12";
    QTest::newRow("empty cells are cells")
        << "100" << QByteArray("|||||||\r\n") << none << none << QStringList() << QStringList{"||||||"}
        << unchanged << unchanged << "";
    QTest::newRow("last line without line end, blanks kept")
        << "100" << QByteArray("1| a |b||8|10|1|\r\n2|c|d|e|7|9|2|") << none << none << QStringList()
        << QStringList{"1| a|b||8|10|1", "2|c|d|e|7|9|2"} << unchanged << unchanged << "";
    QTest::newRow("empty file empties the municipalities")
        << "010" << none << QByteArray("") << none << QStringList() << unchanged << QStringList() << unchanged << "";
    QTest::newRow("bad line in the middle: one message, table unchanged")
        << "001" << none << none
        << QByteArray("101|1|A|B|C|4|34|39|1|\r\n102|1|A|B|C|9|151|\r\n201|2|T|U|V|7|60|25|3|\r\n")
        << QStringList{"Chyba!  Počet buniek : 7"} << unchanged << unchanged << unchanged << "102\n1\nA\nB\nC\n9\n151";
    QTest::newRow("empty line in the middle has no cell")
        << "010" << none << QByteArray("101|500|A|5|1|\r\n\r\n101|501|B|5|1|\r\n") << none
        << QStringList{"Chyba!  Počet buniek : 0"} << unchanged << unchanged << unchanged << "";
    QTest::newRow("only OBCE05 ticked: only the municipalities offered and replaced")
        << "010" << none << codelistText({QStringLiteral("101|500|Nová obec|2|9|")}) << none << QStringList() << unchanged
        << QStringList{"101|500|Nová obec|2|9"} << unchanged << "";
    QTest::newRow("all ticked, first bad: the others are still imported")
        << "111" << QByteArray("1|2|\r\n") << codelistText({QStringLiteral("101|500|Nová obec|2|9|")})
        << QByteArray("101|1|A|B|C|4|34|39|1|\r\n") << QStringList{"Chyba!  Počet buniek : 2"} << unchanged
        << QStringList{"101|500|Nová obec|2|9"} << QStringList{"101|1|A|B|C|4|34|39|1"} << "";
    QTest::newRow("all ticked, every dialog cancelled: nothing changes")
        << "111" << none << none << none << QStringList() << unchanged << unchanged << unchanged << "";
}

void CodelistImportTest::import() {
    QFETCH(QString, ticked);
    QFETCH(QByteArray, kraje);
    QFETCH(QByteArray, obce);
    QFETCH(QByteArray, obvody);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, krajeRows);
    QFETCH(QStringList, obceRows);
    QFETCH(QStringList, obvodyRows);
    QFETCH(QString, memo);
    const QByteArray sources[] = {kraje, obce, obvody};
    const QStringList expected[] = {krajeRows, obceRows, obvodyRows};

    WindowFixture w;
    QCheckBox *boxes[] = {w.find<QCheckBox>("CheckBox1"), w.find<QCheckBox>("CheckBox2"),
                          w.find<QCheckBox>("CheckBox3")};
    QByteArray before[3];
    QStringList offered;
    for (int i = 0; i < 3; ++i) {
        before[i] = fileBytes(w.workdir.file(store::schema(kLists[i]).path));
        boxes[i]->setChecked(ticked[i] == u'1');
        if (ticked[i] != u'1')
            continue;
        offered << QString::fromUtf8(kTitles[i]);
        // A null source stands for a cancelled dialog.
        w.ui.fileAnswers.push_back(sources[i].isNull()
                                       ? QString()
                                       : writeSource(w.workdir, QStringLiteral("zdroj%1.txt").arg(i), sources[i]));
    }
    // What the grids show while a table is being replaced.
    int visibleWhileReplacing = 0;
    for (TableId id : kLists)
        connect(&w.form->table(id), &store::Table::layoutReset, this, [&] {
            for (QTableView *grid : grids(w))
                visibleWhileReplacing += grid->isHidden() ? 0 : 1;
        });
    w.ui.clear();

    runImport(w);

    QCOMPARE(w.ui.texts(), messages);
    for (const auto &entry : w.ui.messages)
        QCOMPARE(entry.kind, MessageKind::Information);
    QStringList titles;
    for (const FileDialogRequest &request : w.ui.fileRequests) {
        titles << request.title;
        const int i = int(std::find(std::begin(kTitles), std::end(kTitles), request.title.toStdString()) -
                          std::begin(kTitles));
        QVERIFY(i < 3);
        QCOMPARE(request.fileName, QString::fromLatin1(kFileNames[i]));
        QCOMPARE(request.initialFolder, QStringLiteral("ciselniky"));
        QCOMPARE(request.filters, kFilters);
    }
    QCOMPARE(titles, offered);
    // Only the municipality list shows the busy window, whose switching off
    // waits its half second.
    const bool obceChosen = ticked[1] == u'1' && !obce.isNull();
    QCOMPARE(w.ui.pauses, obceChosen ? QList<int>{500} : QList<int>{});
    QVERIFY(w.form->isEnabled());

    for (int i = 0; i < 3; ++i) {
        const QString path = w.workdir.file(store::schema(kLists[i]).path);
        if (expected[i] == QStringList{kUnchanged}) {
            QVERIFY2(fileBytes(path) == before[i], kFileNames[i]);
            continue;
        }
        QCOMPARE(storedRows(w.workdir, kLists[i]), expected[i]);
        // The table on screen holds the new rows too.
        QCOMPARE(w.form->table(kLists[i]).recordCount(), int(expected[i].size()));
        QCOMPARE(grids(w)[i]->model()->rowCount(), int(expected[i].size()));
    }
    QCOMPARE(visibleWhileReplacing, 0);
    for (QTableView *grid : grids(w))
        QVERIFY(!grid->isHidden());
    QCOMPARE(w.find<QPlainTextEdit>("Memo1")->toPlainText(), memo);
    // Nothing is left beside the tables.
    QCOMPARE(QDir(w.workdir.path() + QStringLiteral("/data")).entryList({QStringLiteral("*.tmp")}, QDir::Files),
             QStringList());
}

void CodelistImportTest::bytesAreCopiedAndLongCellsCut() {
    WindowFixture w;
    w.find<QCheckBox>("CheckBox2")->setChecked(false);
    w.find<QCheckBox>("CheckBox3")->setChecked(false);
    // Bytes that have no character in the code page, and a name of 40
    // characters for a field of 30.
    const QByteArray odd("\x81\x83\x88\x90\x98 \x8a\x9e");
    const QByteArray longName(40, 'N');
    w.ui.fileAnswers.push_back(
        writeSource(w.workdir, QStringLiteral("KRAJE05.TXT"), "9|" + longName + "|" + odd + "|x|1|2|" + odd + "|\r\n"));
    runImport(w);
    QCOMPARE(w.ui.texts(), QStringList());

    const store::DbfFile file = store::DbfFile::open(w.workdir.file(store::schema(TableId::Kraje).path));
    QCOMPARE(file.rowCount(), 1);
    QCOMPARE(file.raw(0, 1), longName.left(30));
    QCOMPARE(file.raw(0, 2), odd + QByteArray(35 - odd.size(), ' '));
    QCOMPARE(file.raw(0, 6), odd + QByteArray(15 - odd.size(), ' '));
    QCOMPARE(file.languageDriver(), 0xC8);
}

// The screen keeps what the last check found until Part I is checked again,
// which then reads the new lists.
void CodelistImportTest::partOneIsRefreshedOnTheNextCheck() {
    WindowFixture w;
    w.identify();
    QCOMPARE(w.find<QLabel>("Label6")->text(), QStringLiteral("Testovce nad Váhom"));
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
    QCOMPARE(w.find<QLineEdit>("p_vol_poslancov")->text(), QStringLiteral("4"));
    QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QStringLiteral("10"));

    w.ui.fileAnswers = {
        writeSource(w.workdir, QStringLiteral("k.txt"), codelistText({QStringLiteral("1|B|B|B|8|12|1|")})),
        writeSource(w.workdir, QStringLiteral("o.txt"), codelistText({QStringLiteral("101|500|Nové Testovce|5|1|")})),
        writeSource(w.workdir, QStringLiteral("v.txt"),
                    codelistText({QStringLiteral("101|1|Bratislava I|V|B|6|34|50|1|")}))};
    runImport(w);
    QCOMPARE(w.ui.texts(), QStringList());
    QCOMPARE(w.find<QTableView>("DBGrid2")->model()->index(0, 2).data().toString(),
             QStringLiteral("Nové Testovce"));

    // Until the next check the district on screen shows the old look-ups.
    QCOMPARE(w.find<QLabel>("Label6")->text(), QStringLiteral("Testovce nad Váhom"));
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
    QVERIFY(w.find<QCheckBox>("chlavicka")->isChecked());

    // Leaving the box checks Part I again, against the new lists.
    w.focus(w.find<QLineEdit>("MaskEdit1"));
    w.focus(w.find<QLineEdit>("MaskEdit4"));
    QCOMPARE(w.ui.texts(), QStringList());
    QCOMPARE(w.find<QLabel>("Label6")->text(), QStringLiteral("Nové Testovce"));
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("50"));
    QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QStringLiteral("12"));
    QCOMPARE(w.find<QLineEdit>("p_vol_poslancov")->text(), QStringLiteral("6"));
    QCOMPARE(w.fileRow(TableId::Stav)[store::stav::NAZOV_OBCE], QStringLiteral("Nové Testovce"));
}

// A file that cannot be read ends the whole run with the system's message:
// the lists after it are not offered, the table is as it was, and the grids
// and the main window are back.
void CodelistImportTest::unreadableFileEndsTheRun() {
    WindowFixture w;
    const QString obcePath = w.workdir.file(store::schema(TableId::Obce).path);
    const QByteArray before = fileBytes(obcePath);
    w.find<QCheckBox>("CheckBox1")->setChecked(false);
    const QString folder = QDir(w.workdir.path()).filePath(QStringLiteral("ciselniky/OBCE05.TXT"));
    QVERIFY(QDir().mkpath(folder));
    w.ui.fileAnswers = {folder, writeSource(w.workdir, QStringLiteral("v.txt"), "1|2|3|4|5|6|7|8|9|\r\n")};
    runImport(w);

    QCOMPARE(w.ui.fileRequests.size(), 1);
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
    QVERIFY2(w.ui.messages[0].text.contains(QStringLiteral("OBCE05.TXT")), qPrintable(w.ui.messages[0].text));
    QCOMPARE(fileBytes(obcePath), before);
    QCOMPARE(w.form->table(TableId::Obce).recordCount(), 5);
    QCOMPARE(w.ui.pauses, QList<int>{500});
    QVERIFY(w.form->isEnabled());
    for (QTableView *grid : grids(w))
        QVERIFY(!grid->isHidden());
}

QTEST_MAIN(CodelistImportTest)
#include "test_codelist_import.moc"
