// zenta-report as support staff run it: a working directory laid out by
// zenta-workdir, the document to PDF, or a Slovak message and exit 1.
#include "store/schema.h"
#include "store/table.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta;
using namespace zenta::test;
using store::TableId;

namespace {

// Outcome of one tool run; exitCode stays -1 when the process timed out or ended abnormally, so
// checks against 0 or 1 fail in those cases.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program with the caller's environment minus QT_QPA_PLATFORM, waits up to two minutes,
// and returns the exit code with stdout and stderr decoded as UTF-8.
Result run(const QString &program, const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the tool needs no display of its own
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // On timeout the default Result comes back: exitCode -1 and empty output.
    if (!process.waitForFinished(120000))
        return {};
    // A crash yields -1 instead of whatever exitCode() holds after it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Each test gets a fresh working directory inside a temporary directory, which is removed with the
// fixture; both tool paths come from the environment.
struct Fixture {
    QTemporaryDir dir;
    QString workdir = dir.filePath(QStringLiteral("work"));
    QString tool = qEnvironmentVariable("ZENTA_REPORT_BIN");
    bool ready = false;
    Fixture() {
        // ready is true only when the report binary is named and the workdir tool exits with 0; an
        // empty ZENTA_WORKDIR_BIN makes run() return -1, so every test fails at its first check
        // and never runs the tool.
        ready = !tool.isEmpty() &&
                run(qEnvironmentVariable("ZENTA_WORKDIR_BIN"), {workdir}).exitCode == 0;
    }
    // The PDF lies outside the working directory, so the refusals can check that no file appeared.
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    // Arguments go in the order working directory, document name, output path.
    Result print(const QString &document) const { return run(tool, {workdir, document, pdf()}); }
    // Opens the table the schema gives for id directly in the working directory, so a test can
    // write input before the tool runs and read back what the tool stored afterwards.
    std::unique_ptr<store::Table> table(TableId id) const {
        auto t = std::make_unique<store::Table>(store::schema(id).component, store::schema(id).path, workdir);
        t->open();
        return t;
    }
    // District 3 of municipality 500 in area 101, with the five counts of
    // Part II (persons entitled, envelopes issued and returned, valid
    // council and chairman ballots).
    void identify(const QStringList &counts) const {
        auto stav = table(TableId::Stav);
        // Columns 0 to 2 take area, municipality and district, and columns 4 to 8 take the five
        // counts; column 3 is not written, and a missing count becomes an empty string through
        // value().
        std::vector<std::pair<int, QString>> values{{0, QStringLiteral("101")}, {1, QStringLiteral("500")}, {2, QStringLiteral("3")}};
        for (int i = 0; i < 5; ++i)
            values.push_back({4 + i, counts.value(i)});
        store::updateRow(*stav, values);
    }
};

} // namespace

class ReportToolTest : public QObject {
    Q_OBJECT
private slots:
    void recordOfTheTypedDistrict();
    void protocolAfterTheCompleteCheck();
    void longProtocolRunsOverThreePages();
    void refusals_data();
    void refusals();
};

void ReportToolTest::recordOfTheTypedDistrict() {
    Fixture f;
    QVERIFY(f.ready);
    {
        f.identify({QStringLiteral("812"), QStringLiteral("455"), QStringLiteral("454"),
                    QStringLiteral("431"), QStringLiteral("440")});
        auto votes = f.table(TableId::VotesA);
        store::updateRow(*votes, {{1, QStringLiteral("10")}}, store::SetTextHooks::Skip);
    }
    // One vote of 10 in the first row is entered above, so the printed record must show candidate
    // 1 with 10 and candidate 41 with a dash.
    const Result r = f.print(QStringLiteral("zapisnicaokr"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(pdfPageCount(f.pdf()), 4);
    const QString text = pdfText(f.pdf());
    // The complete check looked the municipality up and computed the check numbers.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("500\\s+Skúšobná Ves"))), qPrintable(text));
    auto stav = f.table(TableId::Stav);
    // The check number KC3A equals the one vote typed, 10, both in the stored table and in the
    // PDF.
    QCOMPARE(stav->text(store::stav::KC3A), QStringLiteral("10"));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("KČ3A\\s+10\\b"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\n\\s+1\\.\\s+10\\s+41\\.\\s+-"))));
    // Field 22 of the record table holds the print time, for example "05.03.2024,  14:07.33", with
    // two spaces after the comma.
    const QString stamp = f.table(TableId::Zapisnica)->text(22);
    QVERIFY(stamp.contains(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4},  \\d\\d:\\d\\d\\.\\d\\d$"))));
    QVERIFY(!text.contains(QStringLiteral("Podpisy")));
}

void ReportToolTest::protocolAfterTheCompleteCheck() {
    Fixture f;
    QVERIFY(f.ready);
    {
        // 400 persons entitled against 455 envelopes issued is the case that raises K03.
        f.identify({QStringLiteral("400"), QStringLiteral("455"), QStringLiteral("454"),
                    QStringLiteral("431"), QStringLiteral("440")});
    }
    const Result r = f.print(QStringLiteral("protokol"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString text = pdfText(f.pdf());
    QVERIFY2(text.contains(QStringLiteral("Chybový protokol")), qPrintable(text));
    // K03: fewer persons entitled (400) than envelopes issued (455).
    QVERIFY(text.contains(QStringLiteral("K03 :")));
    QVERIFY(text.contains(QStringLiteral("Počet oprávnených osôb je menší ako počet voličov")));
    auto protocol = f.table(TableId::ChybProtokol);
    QVERIFY(protocol->recordCount() >= 1);
    // The first protocol record holds the error code in its column 0.
    QCOMPARE(protocol->textAt(0, 0), QStringLiteral("K03 :"));
}

void ReportToolTest::longProtocolRunsOverThreePages() {
    Fixture f;
    QVERIFY(f.ready);
    {
        // 10 valid council ballots and 50 votes for each of the first 30
        // candidates: K08 thirty times, then K07.
        f.identify({QStringLiteral("812"), QStringLiteral("455"), QStringLiteral("454"),
                    QStringLiteral("10"), QStringLiteral("0")});
        auto votes = f.table(TableId::VotesA);
        // moveTo selects the row that the following updateRow writes.
        for (int row = 0; row < 30; ++row) {
            votes->moveTo(row);
            store::updateRow(*votes, {{1, QStringLiteral("50")}}, store::SetTextHooks::Skip);
        }
    }
    const Result r = f.print(QStringLiteral("protokol"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // 31 records: thirty K08 and one K07.
    QCOMPARE(f.table(TableId::ChybProtokol)->recordCount(), 31);
    QCOMPARE(pdfPageCount(f.pdf()), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(f.pdf(), page);
        QVERIFY(text.contains(QStringLiteral("Chybový protokol")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Obvod :\\s+101\\s+Obec :\\s+500\\s+Okrsok :\\s+3"))));
        QVERIFY(text.contains(QStringLiteral("Dátum a čas :")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Kód chyby\\s+Chybový oznam"))));
        // The last line of each page's text is the page number.
        QCOMPARE(text.trimmed().split(u'\n').last().trimmed(), QString::number(page));
        // Thirteen K08 lines on each of the first two pages plus four on the third account for all
        // thirty.
        QCOMPARE(text.count(QStringLiteral("K08 :")), page < 3 ? 13 : 4);
    }
}

// Each row names a file to delete from the working directory (or none), the document to ask for,
// and the start of the expected stderr.
void ReportToolTest::refusals_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing table") << QStringLiteral("data/sumtab02.dbf") << QStringLiteral("protokol")
                                   << QStringLiteral("Neexistuje databaza    sumtab02.DBF  je to pracovna tabuľka programu\n"
                                                     "Niektoré databázy chýbajú     KONČÍM!!!\n");
    QTest::newRow("missing project") << QStringLiteral("reporty/zapisnica.zrp") << QStringLiteral("zapisnica")
                                     << QStringLiteral("Projekt zostavy reporty\\zapisnica.zrp neexistuje.\n");
    // An empty damage deletes nothing; only the misspelt document name is refused.
    QTest::newRow("unknown document") << QString() << QStringLiteral("zapisnicu")
                                      << QStringLiteral("Neznámy dokument „zapisnicu“.\nPoužitie: zenta-report");
}

void ReportToolTest::refusals() {
    QFETCH(QString, damage);
    QFETCH(QString, document);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(f.ready);
    if (!damage.isEmpty())
        QVERIFY(QFile::remove(QDir(f.workdir).filePath(damage)));
    // Snapshot of the state table taken before the run; it is empty when the file cannot be read.
    const QByteArray stav = [&] {
        QFile file(QDir(f.workdir).filePath(QStringLiteral("data/sumtab00.dbf")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const Result r = f.print(document);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(f.pdf()));
    // Only the deleted data table is compared; the other rows delete a report project or nothing
    // at all.
    if (damage.startsWith(u"data")) {
        // Nothing was opened, so nothing was written.
        QFile file(QDir(f.workdir).filePath(QStringLiteral("data/sumtab00.dbf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stav);
    }
}

QTEST_MAIN(ReportToolTest)
#include "test_e2e_report_tool.moc"
