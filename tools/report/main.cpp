// zenta-report: prints the record or the error protocol of a working
// directory to PDF, as the print buttons do, without any dialog.

#include "common/errors.h"
#include "record/complete_check.h"
#include "record/print_tables.h"
#include "report/builtin.h"
#include "report/renderer.h"
#include "report/store_data.h"
#include "store/paths.h"
#include "store/startup_check.h"
#include "store/table_set.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QGuiApplication>

#include <cstdio>

namespace {

void printLine(FILE *stream, const QString &text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

const QString kUsage = QStringLiteral(
    "Použitie: zenta-report PRACOVNÝ_ADRESÁR {zapisnica|zapisnicaokr|protokol} VÝSTUP.pdf\n"
    "  zapisnica     zápisnica s časťou VI. (reporty\\zapisnica.zrp)\n"
    "  zapisnicaokr  zápisnica bez časti VI. (reporty\\zapisnicaokr.zrp)\n"
    "  protokol      chybový protokol\n"
    "Pred tlačou prebehne kompletná kontrola zápisnice a do hlavičky sa zapíše čas tlače;\n"
    "pre zápisnicu sa obnovia aj tlačové tabuľky.");

int run(const QStringList &arguments) {
    using namespace zenta;
    using store::TableId;
    if (arguments.size() != 4) {
        printLine(stderr, kUsage);
        return 1;
    }
    const QString root = QDir(arguments[1]).absolutePath();
    const QString document = arguments[2];
    const QString output = QDir::current().absoluteFilePath(arguments[3]);
    QString projectFile;
    if (document == u"zapisnica")
        projectFile = QStringLiteral("reporty\\zapisnica.zrp");
    else if (document == u"zapisnicaokr")
        projectFile = QStringLiteral("reporty\\zapisnicaokr.zrp");
    else if (document != u"protokol") {
        printLine(stderr, QStringLiteral("Neznámy dokument „%1“.\n").arg(document) + kUsage);
        return 1;
    }
    if (!QFileInfo(root).isDir()) {
        printLine(stderr, QStringLiteral("Pracovný adresár %1 neexistuje.").arg(root));
        return 1;
    }

    // The same start-up check as the program's: nothing is opened unless
    // every table file is there.
    const store::StartupCheckResult check =
        store::checkTableFiles([&root](const QString &path) { return store::fileExists(root, path); });
    if (!check.allPresent) {
        for (const QString &message : check.messages)
            printLine(stderr, message);
        printLine(stderr, store::kTablesMissingMessage);
        return 1;
    }
    // Damaged, foreign or read-only tables are refused as the program
    // refuses them, before anything is written.
    const QStringList refused = store::checkTables(root);
    if (!refused.isEmpty()) {
        for (const QString &message : refused)
            printLine(stderr, message);
        return 1;
    }

    store::TableSet tables(root);
    for (int id = 0; id <= int(TableId::PrintIV); ++id)
        tables[TableId(id)].open();

    record::runCompleteCheck(tables,
                             [](const QString &text) { printLine(stdout, QString(text).replace(u'\r', u' ')); });
    if (!projectFile.isEmpty())
        record::refreshPrintTables(tables);
    record::stampHeader(tables[TableId::Zapisnica], QDateTime::currentDateTime());

    const report::StoreDataSet data({tables[TableId::Stav], tables[TableId::Zapisnica], tables[TableId::PrintA],
                                     tables[TableId::PrintB], tables[TableId::PrintIV],
                                     tables[TableId::ChybProtokol]});
    if (projectFile.isEmpty()) {
        report::writePdf(report::errorProtocolProject(), data.data(), output, QStringLiteral("Chybový protokol"));
    } else {
        const report::Project project =
            report::readProjectFile(store::resolvePath(root, projectFile), projectFile);
        report::writePdf(project, data.data(), output, project.title);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    // Standard error carries the tool's Slovak messages; Qt's notes about
    // its environment (no runtime folder, no display) are not for its users.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            printLine(stderr, message);
    });
    // Headless: no display is needed to lay out and write a PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zenta-report"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    try {
        return run(QCoreApplication::arguments());
    } catch (const std::exception &) {
        // The program's own catch list, its messages on standard error.
        if (const std::optional<QString> message = zenta::failureMessage())
            printLine(stderr, *message);
    }
    return 1;
}
