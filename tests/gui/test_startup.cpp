// The start-up check: missing table files are reported in the fixed order,
// followed by the final message, and the program does not go on; a damaged
// table ends it with the store's message naming the file and leaves the file
// as it is.
#include "app/page_part2.h"
#include "app/part1_panel.h"
#include "store/schema.h"
#include "store/startup_check.h"
#include "support/window_fixture.h"
#include "widgets/align_edit.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace zenta;
using namespace zenta::test;

namespace {
QString workingMessage(const char *file) {
    return QStringLiteral("Neexistuje databaza    %1  je to pracovna tabuľka programu").arg(QLatin1String(file));
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void missingFiles_data();
    void missingFiles();
    void damagedTableEndsWithItsName_data();
    void damagedTableEndsWithItsName();
    void upperCaseNamesFindLowerCaseFiles();
    void emptyStateTableRestoresEmptyTexts();
};

void StartupTest::missingFiles_data() {
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<QStringList>("messages");
    const QString end = store::kTablesMissingMessage;

    QTest::newRow("nothing missing") << QStringList{} << QStringList{};
    QTest::newRow("sumtab02") << QStringList{"data/sumtab02.dbf"} << QStringList{workingMessage("sumtab02.DBF"), end};
    QTest::newRow("print table IV") << QStringList{"data/IV.dbf"} << QStringList{end};
    QStringList all;
    for (const auto &s : store::schemas())
        all << QString(s.path).replace(u'\\', u'/');
    QTest::newRow("everything") << all
                                << QStringList{"Neexistuje databaza    zapisnica.dbf",
                                               "Neexistuje databaza    chybovy_protokol.dbf",
                                               "Neexistuje databaza    KRAJE05.DBF",
                                               "Neexistuje databaza    OBCE05.DBF",
                                               "Neexistuje databaza    OBVODY05.DBF",
                                               workingMessage("sumtab00.DBF"),
                                               workingMessage("sumtab01.DBF"),
                                               workingMessage("sumtab02.DBF"),
                                               workingMessage("sumtab03.DBF"),
                                               end};
}

void StartupTest::missingFiles() {
    QFETCH(QStringList, remove);
    QFETCH(QStringList, messages);
    Workdir wd;
    for (const QString &file : remove)
        QVERIFY(wd.remove(file));
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QCOMPARE(ui.texts(), messages);
    for (const auto &m : ui.messages)
        QCOMPARE(m.kind, MessageKind::Information);
    QCOMPARE(form.startupSucceeded(), messages.isEmpty());
    if (!messages.isEmpty())  // nothing was opened
        QVERIFY(!form.table(store::TableId::Zapisnica).isOpen());
}

void StartupTest::damagedTableEndsWithItsName_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("keep");  // bytes kept of the file; negative: cut that many from its end
    QTest::newRow("record count beyond the end") << "data/sumtab01.dbf" << -200;
    QTest::newRow("header cut short") << "data/obce05.dbf" << 20;
    QTest::newRow("state table emptied to nothing") << "data/sumtab00.dbf" << 0;
}

void StartupTest::damagedTableEndsWithItsName() {
    QFETCH(QString, file);
    QFETCH(int, keep);
    Workdir wd;
    QFile f(wd.file(file));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.resize(keep < 0 ? f.size() + keep : keep));
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray damaged = f.readAll();
    f.close();

    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QVERIFY(!form.startupSucceeded());
    // Only the store's message, which names the file and what is wrong;
    // the file is there, so nothing says a table is missing.
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].kind, MessageKind::Error);
    const QString name = file.mid(file.indexOf(u'/') + 1);
    QVERIFY2(ui.messages[0].text.contains(name), qPrintable(ui.messages[0].text));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged);
}

void StartupTest::upperCaseNamesFindLowerCaseFiles() {
    Workdir wd;
    // The check asks for data\KRAJE05.DBF; the file on disk is data/kraje05.dbf.
    QVERIFY(QFile::exists(wd.path() + "/data/kraje05.dbf"));
    QVERIFY(!QFile::exists(wd.path() + "/data/KRAJE05.DBF"));
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QVERIFY(form.startupSucceeded());
    QVERIFY(ui.texts().isEmpty());
}

void StartupTest::emptyStateTableRestoresEmptyTexts() {
    Workdir wd;
    {
        store::Table stav("stav", store::schema(store::TableId::Stav).path, wd.path());
        stav.empty();
    }
    RecordingUiService ui;
    FormT10 form(ui, wd.path());
    QVERIFY(form.startupSucceeded());
    QCOMPARE(form.part1()->MaskEdit1->text(), QString());
    QCOMPARE(form.part1()->Label6->text(), QString());
    QCOMPARE(form.part2()->Edit10->text(), QString());
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
