// The export and the import of the results through the real main window and
// the real packer programs: the round trip, the waits, every refusal, and
// hostile archives and lines.

#include "app/busy_window.h"
#include "exchange/results_line.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/archive_fixture.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

const QString kDone = QStringLiteral("Export bol dokončený");
const QString kImported = QStringLiteral("IMPORT súboru bol úspešný");
const QString kUnknown = QStringLiteral("Neznámy typ súboru, import súboru je zrušený");
const QString kUnpackFailed = QStringLiteral("Rozbaľovanie bolo neúspešné");
// The four vote columns of a vote-table row. Candidate c of a 40-row table sits at row (c - 1) %
// 40, field kVoteField[(c - 1) / 40]; candidate 45 is row 4, field 3.
constexpr int kVoteField[4] = {1, 3, 5, 7};

// Like a direct table write, except that the cursor is put back on the first row afterwards.
void setCell(FormT10 *form, TableId id, int row, int field, const QString &text) {
    store::Table &t = form->table(id);
    t.moveTo(row);
    store::updateRow(t, {{field, text}}, store::SetTextHooks::Skip);
    t.first();
}

// Every tested value of the record, read from the entry fields and from the
// table files.
struct Fixture : WindowFixture {
    BusyWindow busy;
    QStringList busyCounts;  // the busy window's text at every one-second wait
    QTemporaryDir mediumDir; // stands for the removable medium

    Fixture() {
        // Places the packer programs in the work directory. Tests delete pkzip.exe or pkunzip.exe
        // from there to simulate a missing packer.
        installPackers(workdir.path());
        identify(); // area 101 (39 candidates), municipality 500, district 3
        attach();
        // The packers are really run. Tests that set this to false get a packer that is started
        // but never writes its output.
        ui.runPrograms = true;
        fillRecord();
    }
    // Every one-second pause records the busy window's text. A wait that runs out therefore leaves
    // sixteen entries, compared with counted().
    void attach() {
        form->setBusyWindow(&busy);
        ui.onPause = [this](int ms) {
            if (ms == 1000)
                busyCounts << busy.text();
        };
    }
    // A record without errors in which nearly every cell differs.
    void fillRecord() {
        // The same five counts as a record without errors in the complete check.
        const QStringList typed = {"100", "80", "80", "75", "78"};
        for (int i = 0; i < 5; ++i)
            counts()[i]->setText(typed[i]);
        // Candidates 1 to 39 all fall in the first vote column, since (c - 1) / 40 is 0. Each gets
        // c * 7 % 10 votes: candidate 3 gets 21 % 10 = 1.
        for (int c = 1; c <= 39; ++c)
            setCell(form.get(), TableId::VotesA, (c - 1) % 40, kVoteField[(c - 1) / 40],
                    QString::number(c * 7 % 10));
        // Chairman votes 40, 30 and 8 total 78, the fifth count.
        setCell(form.get(), TableId::VotesIV, 0, 1, "40");
        setCell(form.get(), TableId::VotesIV, 1, 1, "30");
        setCell(form.get(), TableId::VotesIV, 2, 1, "8");
    }
    // 19 values in a fixed order: indices 0 to 3 for the identity fields, 4 to 8 for the counts, 9
    // for Edit10, 10 to 17 for the kc3 fields and 18 for Edit4. independentLine and the restart
    // checks index into this order.
    QStringList entryFields() const {
        QStringList out;
        for (const char *name : {"MaskEdit1", "MaskEdit2", "MaskEdit3", "Edit3"})
            out << find<QLineEdit>(name)->text();
        for (QLineEdit *e : counts())
            out << e->text();
        out << find<QLineEdit>("Edit10")->text();
        for (const char *name :
             {"Editkc3a", "Editkc3b", "Editkc3c", "Editkc3d", "Editkc3e", "Editkc3f", "Editkc3g", "Editkc3h"})
            out << find<QLineEdit>(name)->text();
        out << find<QLineEdit>("Edit4")->text();
        return out;
    }
    // 352 cells read from the table files, row by row with four per row: VotesA at 0 to 159,
    // VotesB at 160 to 319, VotesIV at 320 to 351.
    QStringList voteCells() const {
        QStringList out;
        for (auto [id, rows] : {std::pair{TableId::VotesA, 40}, {TableId::VotesB, 40}, {TableId::VotesIV, 8}})
            for (int r = 0; r < rows; ++r) {
                const QStringList row = fileRow(id, r);
                for (int f : kVoteField)
                    out << row[f];
            }
        return out;
    }
    // Entry fields first, so the vote cells sit at 19 to 370 of the record; the round trip
    // compares mid(19, 352).
    QStringList record() const {
        return entryFields() + voteCells() + fileRow(TableId::Stav) +
               QStringList{find<QCheckBox>("platny")->isChecked() ? "1" : "0"};
    }
    QString medium(const QString &name) const { return QDir(mediumDir.path()).filePath(name); }
    QString work(const QString &name) const { return workdir.file(name); }
    // The chosen path is queued as the dialog's answer before the click, and the run is let to
    // finish before returning.
    void exportTo(const QString &chosen) {
        ui.fileAnswers.push_back(chosen);
        find<QPushButton>("Button1")->click();
        settle();
    }
    // The password goes into zip_psw before the click, since the import reads it from there.
    void importFrom(const QString &chosen, const QString &password = QStringLiteral("kvopt")) {
        find<QLineEdit>("zip_psw")->setText(password);
        ui.fileAnswers.push_back(chosen);
        find<QPushButton>("Button5")->click();
        settle();
    }
};

// The results line built here from the entry fields and the table files,
// with its own TKC, as the receiving side would check it.
QByteArray independentLine(const Fixture &w) {
    QList<QByteArray> fields;
    const QStringList e = w.entryFields();
    // The first nine entry fields come trimmed, followed by a literal 0 and Edit10.
    for (int i = 0; i < 9; ++i)
        fields << e[i].trimmed().toLatin1();
    fields << "0" << e[9].toLatin1();
    const QStringList cells = w.voteCells(); // row-major: 4 per row
    // Council votes go column by column: all 40 rows of one column, then the next. cells[table *
    // 160 + r * 4 + k] is candidate table * 160 + k * 40 + r + 1. Table 0, k 1, r 0 gives
    // cells[1], candidate 41.
    for (int table = 0; table < 2; ++table)
        for (int k = 0; k < 4; ++k)
            for (int r = 0; r < 40; ++r)
                fields << cells[table * 160 + r * 4 + k].toLatin1();
    // Then the eight kc3 values, the 32 chairman cells in the same column order, and Edit4. That
    // makes 9 + 2 + 320 + 8 + 32 + 1 = 372 fields.
    for (int i = 10; i < 18; ++i)
        fields << e[i].toLatin1();
    for (int k = 0; k < 4; ++k)
        for (int r = 0; r < 8; ++r)
            fields << cells[320 + r * 4 + k].toLatin1();
    fields << e[18].toLatin1();
    QByteArray line;
    // Each byte is weighted by its 1-based position counted over the field bytes only, separators
    // excluded. Fields "1" and "2" give 1 * 49 + 2 * 50 = 149. The sum wraps modulo 2^32 and is
    // printed as a signed 32-bit number.
    quint32 sum = 0, position = 0;
    for (const QByteArray &f : fields) {
        for (char c : f)
            sum += ++position * quint8(c);
        line += f + '|';
    }
    return line + QByteArray::number(qint32(sum)) + '|';
}

// The busy text expected at each of sixteen one-second waits, numbered 1 to 16 after the given
// prefix.
QStringList counted(const QString &text) {
    QStringList out;
    for (int i = 1; i <= 16; ++i)
        out << text + QString::number(i);
    return out;
}

} // namespace

class ExchangeTest : public QObject {
    Q_OBJECT
  private slots:
    void exportThenImportRestoresTheRecord();
    void exportWaitCountsToSixteen();
    void importWaitsCountToSixteen();
    void exportRefusals();
    void copyFailureKeepsTheArchive_data();
    void copyFailureKeepsTheArchive();
    void importRefusals_data();
    void importRefusals();
    void infoZipArchiveImports();
    void passwordWithShellCharactersImports();
    void failedStoreChangesNothing();
};

void ExchangeTest::exportThenImportRestoresTheRecord() {
    Fixture w;
    // The name chosen in the dialog is ignored; only its folder is used.
    w.exportTo(w.medium("whatever name.txt"));
    QCOMPARE(w.ui.texts(), QStringList{kDone});
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    // Only the archive, in the chosen folder under its own name.
    QCOMPARE(listTree(w.mediumDir.path()), QStringList{"S500.3"});
    // No archive or results file is left behind in the work directory.
    QVERIFY(!QFileInfo::exists(w.work("O500.3")));
    QVERIFY(!QFileInfo::exists(w.work("S500.3")));
    QCOMPARE(w.ui.programs.size(), 1);
    // The packer's arguments after its own name: the archive S500.3 holding O500.3, packed with
    // the password kvopt.
    QCOMPARE(w.ui.programs[0].mid(1), QStringList({"-a", "-skvopt", "S500.3", "O500.3"}));
    QVERIFY(!w.find<QLineEdit>("cas")->text().isEmpty());
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39")); // looked up again
    QCOMPARE(w.ui.fileRequests[0].title, QStringLiteral("EXPORT do súboru"));
    QCOMPARE(w.ui.fileRequests[0].fileName, QStringLiteral("O500.3"));

    // Where unzip is installed, the archive's content must equal the line built independently from
    // the record.
    if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
        const ProcessResult unzip =
            run("unzip", {"-P", "kvopt", "-p", w.medium("S500.3")}, w.mediumDir.path());
        QCOMPARE(unzip.exitCode, 0);
        QCOMPARE(unzip.out, independentLine(w));
    }

    const QStringList exported = w.record();
    // Everything changed before the import.
    for (auto [id, rows] : {std::pair{TableId::VotesA, 40}, {TableId::VotesB, 40}, {TableId::VotesIV, 8}})
        for (int r = 0; r < rows; ++r)
            for (int f : kVoteField)
                setCell(w.form.get(), id, r, f, "9");
    for (QLineEdit *e : w.counts())
        e->setText("1");
    w.find<QLineEdit>("MaskEdit3")->setText("4");
    w.find<QLineEdit>("Editkc3c")->setText("5");
    w.find<QCheckBox>("platny")->setChecked(true);
    QVERIFY(w.record() != exported);

    w.ui.clear();
    w.importFrom(w.medium("S500.3"));
    QCOMPARE(w.ui.texts(), QStringList{kImported});
    // The unpacker works on a copy named temp.zip, which is gone afterwards together with the
    // unpacked results file.
    QCOMPARE(w.ui.programs[0].mid(1), QStringList({"-o", "-skvopt", "temp.zip"}));
    QCOMPARE(w.ui.fileRequests[0].title, QStringLiteral("IMPORT súboru"));
    QCOMPARE(w.record(), exported);
    QVERIFY(!w.find<QCheckBox>("platny")->isChecked());
    QVERIFY(!QFileInfo::exists(w.work("temp.zip")));
    QVERIFY(!QFileInfo::exists(w.work("O500.3")));
    QVERIFY(!w.busy.isVisible());

    // The next start shows the imported record; the check numbers are kept too.
    const QStringList kc = w.entryFields();
    w.restart();
    // After a restart the first ten entry fields and all vote cells come back from the tables.
    QCOMPARE(w.entryFields().mid(0, 10), kc.mid(0, 10));
    QCOMPARE(w.voteCells(), exported.mid(19, 352));
    const QStringList stav = w.fileRow(TableId::Stav);
    // The eight kc3 values are stored in consecutive Stav fields from KC3A, and Edit4 in KC4.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(stav[store::stav::KC3A + i], kc[10 + i]);
    QCOMPARE(stav[store::stav::KC4], kc[18]);
}

void ExchangeTest::exportWaitCountsToSixteen() {
    Fixture w;
    w.ui.runPrograms = false; // the packer is started but never writes
    w.exportTo(w.medium("O500.3"));
    // After sixteen one-second waits without output, the export gives up with this message.
    QCOMPARE(w.ui.texts(), QStringList{"Šifrovanie bolo neúspešné"});
    QCOMPARE(w.busyCounts, counted("Šifrujem ... "));
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    // The results file stays; nothing is copied.
    QVERIFY(QFileInfo::exists(w.work("O500.3")));
    QCOMPARE(listTree(w.mediumDir.path()), QStringList());
    QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
}

void ExchangeTest::importWaitsCountToSixteen() {
    Fixture w;
    // A minimal archive; the unpacker never runs here, so its content is not read.
    writeBytes(w.medium("S500.3"), rawArchive({{"O500.3", "1|2|3|302|", 0100644, "kvopt"}}));
    const QStringList before = w.record();

    // The unpacker never writes.
    w.ui.runPrograms = false;
    w.importFrom(w.medium("S500.3"));
    QCOMPARE(w.ui.texts(), QStringList{kUnpackFailed});
    QCOMPARE(w.busyCounts, counted("Rozbaľujem ... "));
    QVERIFY(!QFileInfo::exists(w.work("temp.zip")));
    QVERIFY(!w.busy.isVisible());

    // The working copy cannot be made (a folder stands in its way).
    w.ui.clear();
    w.busyCounts.clear();
    // A folder named temp.zip stands where the working copy is to be made.
    QVERIFY(QDir(w.workdir.path()).mkdir("temp.zip"));
    w.importFrom(w.medium("S500.3"));
    QCOMPARE(w.ui.texts(), QStringList{"Načítanie bolo neúspešné"});
    QCOMPARE(w.busyCounts, counted("Načítam ... "));
    // The copy fails before any program is started, and after its own sixteen waits.
    QVERIFY(w.ui.programs.isEmpty());
    QCOMPARE(w.record(), before);
}

void ExchangeTest::exportRefusals() {
    { // No packer: nothing runs, not even the check.
        Fixture w;
        QVERIFY(QFile::remove(w.work("pkzip.exe")));
        w.find<QTextEdit>("RichEdit1")->setPlainText("untouched");
        w.exportTo(w.medium("O500.3"));
        QCOMPARE(w.ui.texts(), QStringList{"Nenašiel som pkzip.exe"});
        QCOMPARE(w.find<QTextEdit>("RichEdit1")->toPlainText(), QStringLiteral("untouched"));
        // The queued dialog answer is still there, so no dialog was opened.
        QCOMPARE(w.ui.fileAnswers.size(), size_t(1)); // no dialog
    }
    { // A record with errors.
        Fixture w;
        // 90 valid chairman ballots against 80 envelopes.
        w.find<QLineEdit>("MaskEdit8")->setText("90"); // K06
        w.exportTo(w.medium("O500.3"));
        QCOMPARE(w.ui.texts(), QStringList{"Zápisnica obsahuje chyby, export je zrušený !"});
        QVERIFY(!w.find<QCheckBox>("bezchybnost")->isChecked());
        QCOMPARE(listTree(w.mediumDir.path()), QStringList());
        QVERIFY(!QFileInfo::exists(w.work("O500.3")));
    }
    { // Cancelled: stamped and looked up, nothing written.
        Fixture w;
        // Nothing is queued, so the dialog in this block is the cancelled one.
        w.ui.fileAnswers.clear();
        w.find<QPushButton>("Button1")->click();
        Fixture::settle();
        QCOMPARE(w.ui.texts(), QStringList());
        // Even a cancelled export stamps today's date and looks the counts up again.
        QCOMPARE(w.find<QLineEdit>("datum")->text(), QDate::currentDate().toString("dd.MM.yyyy"));
        QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
        QCOMPARE(w.find<QLineEdit>("p_predsedov")->text(), QStringLiteral("10"));
        QVERIFY(!QFileInfo::exists(w.work("O500.3")));
        QVERIFY(w.ui.programs.isEmpty());
    }
    { // The packer vanished while the record was checked.
        Fixture w;
        w.ui.onPause = [&w](int ms) {
            // The 300 ms pause comes during the record check, before the packer is started, so the
            // packer is gone by then.
            if (ms == 300)
                QFile::remove(w.work("pkzip.exe"));
        };
        w.exportTo(w.medium("O500.3"));
        QCOMPARE(w.ui.texts(), QStringList{"Nenašiel som pkzip.exe"});
        // The results file, already written, is kept.
        QVERIFY(QFileInfo::exists(w.work("O500.3")));
        QVERIFY(!w.busy.isVisible());
        QCOMPARE(w.find<QLineEdit>("p_poslancov")->text(), QStringLiteral("39"));
    }
    { // A leftover archive in the working directory is not taken for the new one.
        Fixture w;
        w.ui.runPrograms = false;
        // A stale archive under the output name. The packer does not run, so the failure shows
        // that the export did not take the old file for its result, and the old file is gone.
        writeBytes(w.work("S500.3"), "old");
        w.exportTo(w.medium("O500.3"));
        QCOMPARE(w.ui.texts(), QStringList{"Šifrovanie bolo neúspešné"});
        QVERIFY(!QFileInfo::exists(w.work("S500.3")));
    }
}

void ExchangeTest::copyFailureKeepsTheArchive_data() {
    QTest::addColumn<QString>("folder");
    // Writing under /proc is refused, so the copy to the medium fails after the archive is made.
    QTest::newRow("folder that cannot be written") << QStringLiteral("/proc");
    QTest::newRow("folder removed before the copy") << QStringLiteral("gone");
}

void ExchangeTest::copyFailureKeepsTheArchive() {
    QFETCH(QString, folder);
    Fixture w;
    const QString chosen = folder == u"gone" ? w.medium("gone/O500.3") : folder + "/O500.3";
    if (folder == u"gone") {
        // The medium is taken out once the archive is made, before the copy.
        QVERIFY(QDir(w.mediumDir.path()).mkdir("gone"));
        // Once the archive exists in the work directory, the next pause removes the chosen folder,
        // so only the copy can fail.
        w.ui.onPause = [&w](int) {
            if (QFileInfo::exists(w.work("S500.3")))
                QDir(w.medium("gone")).removeRecursively();
        };
    }
    w.exportTo(chosen);
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
    const QString text = w.ui.messages[0].text;
    // The error names both the folder that failed and exporty, where the archive was kept instead.
    QVERIFY2(text.contains(QFileInfo(chosen).absolutePath()), qPrintable(text));
    QVERIFY2(text.contains(w.work("exporty")), qPrintable(text));
    QVERIFY(!text.contains(kDone));
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    // The archive is kept whole in exporty and opens.
    QVERIFY(QFileInfo::exists(w.work("exporty/S500.3")));
    QVERIFY(!QFileInfo::exists(w.work("S500.3")));
    QVERIFY(!QFileInfo::exists(QFileInfo(chosen).absolutePath() + "/S500.3"));
    QCOMPARE(listTree(w.work("exporty")), QStringList{"S500.3"});
    if (!QStandardPaths::findExecutable("unzip").isEmpty())
        QCOMPARE(run("unzip", {"-P", "kvopt", "-p", w.work("exporty/S500.3")}, w.workdir.path()).out,
                 independentLine(w));
}

void ExchangeTest::importRefusals_data() {
    QTest::addColumn<QByteArray>("file"); // the chosen file
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("removeUnpacker");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("messages");

    // A single regular-file entry (mode 0100644) encrypted with kvopt, named O500.3 unless told
    // otherwise.
    const auto archive = [](const QByteArray &content, const QByteArray &name = "O500.3") {
        return rawArchive({{name, content, 0100644, "kvopt"}});
    };
    // Appends the TKC of the prefix and a closing separator, making a line whose sum verifies.
    const auto withTkc = [](const QByteArray &prefix) {
        return prefix + QByteArray::number(exchange::tkc_sucet(prefix)) + '|';
    };
    // 372 fields of "7", each followed by a separator: 744 bytes before the TKC.
    const QByteArray good = withTkc(QByteArray("7|").repeated(372));
    // The count refusal, with the number of fields found.
    const auto counted = [](int found) {
        return QStringLiteral("IMPORT bol zrušený\rPočet recordov musi byť 372.\rNajdené recordy :%1\rChyba pri "
                              "importovaní")
            .arg(found);
    };
    const QString count0 = counted(0);
    const QString integrity = QStringLiteral("Chyba integrity, poškodený súbor:  \rO500.3");

    QTest::newRow("no unpacker") << archive(good) << "kvopt" << true << false
                                 << QStringList{"Nenašiel som pkunzip.exe !!! "};
    QTest::newRow("password of 4 characters")
        << archive(good) << "kvop" << false << false << QStringList{"Heslo musí mať min. 5 znakov !!! "};
    QTest::newRow("dialog cancelled") << archive(good) << "kvopt" << false << true << QStringList{};
    // Bytes that do not start with "PK" are not taken for an archive.
    QTest::newRow("text file") << QByteArray("1|2|3|302|") << "kvopt" << false << false
                               << QStringList{kUnknown};
    QTest::newRow("empty line") << archive("\r\n") << "kvopt" << false << false << QStringList{kUnknown};
    QTest::newRow("letter first") << archive("x" + good) << "kvopt" << false << false
                                  << QStringList{kUnknown};
    // Changing the first digit keeps the field count but breaks the sum. The message shows the
    // stored TKC, then the one computed from the changed 744 bytes, then the integrity and count
    // messages.
    QByteArray broken = good;
    broken[0] = '8';
    QTest::newRow("TKC mismatch")
        << archive(broken) << "kvopt" << false << false
        << QStringList{"TKC najdene: " + QString::number(exchange::tkc_sucet(good.left(744))) +
                           "\rTKC vypocitane: " + QString::number(exchange::tkc_sucet(broken.left(744))),
                       integrity, count0};
    // The found value is echoed digit for digit, however many there are.
    QTest::newRow("TKC of 20 digits")
        << archive(QByteArray("7|").repeated(372) + "12345678901234567890|") << "kvopt" << false << false
        << QStringList{"TKC najdene: 12345678901234567890\rTKC vypocitane: " +
                           QString::number(exchange::tkc_sucet(QByteArray("7|").repeated(372))),
                       integrity, count0};
    QTest::newRow("371 fields") << archive(withTkc(QByteArray("7|").repeated(371))) << "kvopt" << false
                                << false << QStringList{counted(371)};
    QTest::newRow("373 fields") << archive(withTkc(QByteArray("7|").repeated(373))) << "kvopt" << false
                                << false << QStringList{counted(373)};
    // A lone value without a separator gives only the count message, with 0 found.
    QTest::newRow("one digit") << archive("5") << "kvopt" << false << false << QStringList{count0};
    // A field that is not a number is refused with its 1-based position and its text in quotes.
    QTest::newRow("path as municipality")
        << archive(withTkc("7|../../x|" + QByteArray("7|").repeated(370))) << "kvopt" << false << false
        << QStringList{"IMPORT bol zrušený\rNeplatný údaj na pozícii 2: \"../../x\"\rChyba pri importovaní"};
    // From here every archive-level refusal gives the same unpacking failure: entry names outside
    // the work directory, a link, two entries, a 10 MB entry and wrong passwords.
    QTest::newRow("entry ../x") << archive(good, "../O500.3") << "kvopt" << false << false
                                << QStringList{kUnpackFailed};
    QTest::newRow("absolute entry") << archive(good, "/tmp/O500.3") << "kvopt" << false << false
                                    << QStringList{kUnpackFailed};
    // Mode 0120777 marks a symbolic link whose target is the stored content.
    QTest::newRow("link") << rawArchive({{"O500.3", "/etc/passwd", 0120777, "kvopt"}}) << "kvopt" << false
                          << false << QStringList{kUnpackFailed};
    QTest::newRow("two entries") << rawArchive({{"O500.3", good, 0100644, "kvopt"},
                                                {"O500.4", good, 0100644, "kvopt"}})
                                 << "kvopt" << false << false << QStringList{kUnpackFailed};
    QTest::newRow("10 MB entry") << archive(QByteArray(10 * 1024 * 1024, '7')) << "kvopt" << false << false
                                 << QStringList{kUnpackFailed};
    QTest::newRow("wrong password") << archive(good) << "kvopx" << false << false
                                    << QStringList{kUnpackFailed};
    QTest::newRow("password with blanks and shell characters")
        << archive(good) << "kv opt;touch pwned $(touch pwned2)" << false << false
        << QStringList{kUnpackFailed};
}

void ExchangeTest::importRefusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, password);
    QFETCH(bool, removeUnpacker);
    QFETCH(bool, cancel);
    QFETCH(QStringList, messages);
    Fixture w;
    writeBytes(w.medium("S500.3"), file);
    // Without the unpacker the import stops at its first check.
    if (removeUnpacker)
        QVERIFY(QFile::remove(w.work("pkunzip.exe")));
    // A results file left from before must not be taken for the unpacked one.
    writeBytes(w.work("O500.3"), exchange::resultsLine({}));
    const QStringList before = w.record();
    const QStringList workBefore = listTree(w.workdir.path());

    w.find<QLineEdit>("zip_psw")->setText(password);
    // A cancelled row queues no answer.
    if (!cancel)
        w.ui.fileAnswers.push_back(w.medium("S500.3"));
    w.find<QPushButton>("Button5")->click();
    Fixture::settle();

    QCOMPARE(w.ui.texts(), messages);
    QCOMPARE(w.record(), before);
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    QVERIFY(!QFileInfo::exists(w.work("temp.zip")));
    // The rest of the work directory must be as it was, apart from the stale results file when it
    // is removed.
    QStringList workAfter = listTree(w.workdir.path());
    QStringList expectedWork = workBefore;
    // Once the chosen file is taken for an archive, a stale results file goes.
    if (!removeUnpacker && password.size() >= 5 && !cancel && file.startsWith("PK"))
        expectedWork.removeAll("O500.3");
    QCOMPARE(workAfter, expectedWork);
    // Nothing landed next to the working directory or at an absolute name.
    QVERIFY(!QFileInfo::exists(QFileInfo(w.workdir.path()).absolutePath() + "/O500.3"));
    QVERIFY(!QFileInfo::exists("/tmp/O500.3"));
    QVERIFY(!QFileInfo::exists(w.work("pwned")) && !QFileInfo::exists(w.work("pwned2")));
    // A password shorter than five characters is refused before the file dialog opens.
    if (password.size() < 5)
        QVERIFY(w.ui.fileRequests.isEmpty());
}

void ExchangeTest::infoZipArchiveImports() {
    // The archive is made by Info-ZIP zip: -j drops the folder from the entry name and -P sets the
    // password.
    if (QStandardPaths::findExecutable("zip").isEmpty())
        QSKIP("Info-ZIP zip is not installed");
    Fixture w;
    exchange::ResultsValues v;
    v.area = "101";
    v.municipality = "500";
    v.district = "3";
    v.kc1 = "4321";
    v.counts = {"10", "9", "8", "7", "6"};
    v.kc2 = "55";
    // Council candidate i + 1 gets i % 11 votes and chairman i + 1 gets i % 5, so cells in
    // different places hold different values.
    for (int i = 0; i < 320; ++i)
        v.council[size_t(i)] = QString::number(i % 11);
    for (int i = 0; i < 8; ++i)
        v.kc3[size_t(i)] = QString::number(100 + i);
    for (int i = 0; i < 32; ++i)
        v.chairman[size_t(i)] = QString::number(i % 5);
    v.kc4 = "77";
    QDir(w.mediumDir.path()).mkdir("src");
    writeBytes(w.medium("src/O500.3"), exchange::resultsLine(v));
    QCOMPARE(run("zip", {"-q", "-j", "-P", "kvopt", w.medium("X500.3"), w.medium("src/O500.3")},
                 w.mediumDir.path())
                 .exitCode,
             0);
    w.importFrom(w.medium("X500.3")); // any first letter: waits for O500.3
    QCOMPARE(w.ui.texts(), QStringList{kImported});
    // Identity, counts, kc2, the eight kc3 values and kc4 land in the entry fields in line order.
    QCOMPARE(w.entryFields(), QStringList({"101", "500", "3", "4321", "10", "9", "8", "7", "6", "55", "100",
                                           "101", "102", "103", "104", "105", "106", "107", "77"}));
    const QStringList cells = w.voteCells();
    QCOMPARE(cells[0], QStringLiteral("0"));                      // candidate 1
    // cells[1] is row 0 of the second column, candidate 41, set from index 40: 40 % 11 = 7.
    QCOMPARE(cells[1], QString::number(40 % 11));                 // candidate 41
    // VotesB row 39, fourth column is candidate 160 + 120 + 40 = 320, index 319.
    QCOMPARE(cells[160 + 4 * 39 + 3], QString::number(319 % 11)); // candidate 320
    QCOMPARE(cells[320 + 4 * 7 + 3], QString::number(31 % 5));    // chairman 32
}

void ExchangeTest::passwordWithShellCharactersImports() {
    Fixture w;
    w.exportTo(w.medium("O500.3"));
    QCOMPARE(w.ui.texts(), QStringList{kDone});
    const QStringList exported = w.record();
    // Repack the same results under a password no shell would pass whole.
    const QString password = QStringLiteral("kv opt;touch pwned $(touch pwned2) `x` \"'");
    // Takes the exported line out of the archive again with unzip.
    const QByteArray line = run("unzip", {"-P", "kvopt", "-p", w.medium("S500.3")}, w.mediumDir.path()).out;
    QVERIFY(!line.isEmpty());
    QDir(w.mediumDir.path()).mkdir("src");
    writeBytes(w.medium("src/O500.3"), line);
    QDir(w.mediumDir.path()).mkdir("pw");
    // The packer runs in src and writes into pw, so the entry is named O500.3 and the archive
    // S500.3.
    QCOMPARE(run(packerPath(), {"-a", "-s" + password, "../pw/S500.3", "O500.3"}, w.medium("src")).exitCode,
             0);
    // One cell is changed so that the import has something to restore.
    setCell(w.form.get(), TableId::VotesA, 0, 1, "9");
    w.ui.clear();
    w.importFrom(w.medium("pw/S500.3"), password);
    QCOMPARE(w.ui.texts(), QStringList{kImported});
    // The whole password reaches the unpacker as part of a single argument, and no file named by
    // the shell text appears.
    QCOMPARE(w.ui.programs[0].mid(1), QStringList({"-o", "-s" + password, "temp.zip"}));
    QCOMPARE(w.record(), exported);
    QVERIFY(!QFileInfo::exists(w.work("pwned")) && !QFileInfo::exists(w.work("pwned2")));
}

void ExchangeTest::failedStoreChangesNothing() {
    Fixture w;
    w.exportTo(w.medium("O500.3"));
    QCOMPARE(w.ui.texts(), QStringList{kDone});
    setCell(w.form.get(), TableId::VotesA, 0, 1, "9");
    setCell(w.form.get(), TableId::VotesIV, 7, 7, "9");
    w.find<QLineEdit>("MaskEdit3")->setText("4");
    const QStringList before = w.record();
    // The state table is replaced last: it fails once the vote tables took
    // the new values (a folder stands where its new file is to go).
    const QString stateFile = w.work("data/sumtab00.dbf");
    const QByteArray stateBytes = readBytes(stateFile);
    // Fires only once, after VotesIV is replaced. It removes the state file and puts a folder on
    // its path, so that writing the state table fails after the vote tables already changed.
    bool blocked = false;
    QObject::connect(&w.form->table(TableId::VotesIV), &store::Table::layoutReset,
                     &w.form->table(TableId::Stav), [&] {
                         if (std::exchange(blocked, true))
                             return;
                         QFile::remove(stateFile);
                         QDir().mkpath(stateFile + "/in-the-way");
                     });
    w.ui.clear();
    w.importFrom(w.medium("S500.3"));
    QVERIFY(blocked);
    QCOMPARE(w.ui.messages.size(), 1);
    QCOMPARE(w.ui.messages[0].kind, MessageKind::Error);
    // The folder is removed and the old state file written back so record() can read it. The
    // comparison then shows that the vote tables and the screen also kept their values.
    QVERIFY(QDir(stateFile).removeRecursively());
    writeBytes(stateFile, stateBytes);
    QCOMPARE(w.record(), before);
    QVERIFY(!w.busy.isVisible());
    QVERIFY(w.form->isEnabled());
    QVERIFY(!QFileInfo::exists(w.work("temp.zip")));
    QVERIFY(!QFileInfo::exists(w.work("O500.3")));
}

QTEST_MAIN(ExchangeTest)
#include "test_exchange.moc"
