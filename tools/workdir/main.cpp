// zenta-workdir: lays out a fresh working directory for ZENTA 2005.

#include "common/delivered_files.h"
#include "common/errors.h"
#include "exchange/workdir_layout.h"
#include "report_projects.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <cstdio>
#include <map>

namespace {

// Qt ships no Slovak texts for its command-line parser; these are the few
// words it prints in the help and in its error messages.
class ParserTranslator : public QTranslator {
  public:
    // Qt asks this object for every text it translates. Anything outside the map gets a null
    // string, so Qt keeps its own wording.
    QString translate(const char *context, const char *sourceText, const char *, int) const override {
        // The function-local static map is built once, on the first call.
        static const std::map<QByteArray, QString> texts = {
            {"Usage: %1", QStringLiteral("Použitie: %1")},
            {"[options]", QStringLiteral("[voľby]")},
            {"Options:", QStringLiteral("Voľby:")},
            {"Arguments:", QStringLiteral("Argumenty:")},
            {"Unknown option '%1'.", QStringLiteral("Neznáma voľba „%1“.")},
            {"Unknown options: %1.", QStringLiteral("Neznáme voľby: %1.")},
            {"Missing value after '%1'.", QStringLiteral("Za „%1“ chýba hodnota.")},
            {"Unexpected value after '%1'.", QStringLiteral("Za „%1“ nemá byť hodnota.")},
        };
        // Only texts from the command-line parser's context are translated here.
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        const auto it = texts.find(QByteArray(sourceText));
        return it == texts.end() ? QString() : it->second;
    }
    // This object loads no translation file. It reports itself as non-empty so that Qt does not
    // treat it as an empty translator.
    bool isEmpty() const override { return false; }
};

// The text is encoded as UTF-8 with a trailing newline, so the Slovak diacritics reach the stream
// as the same bytes whatever the locale.
void printLine(FILE *stream, const QString &text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace

int main(int argc, char *argv[]) {
    // The application object must exist before a translator is installed and before its arguments
    // are read.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zenta-workdir"));

    // The translator lives on main's stack, so it stays installed for the whole run.
    ParserTranslator parserTranslator;
    QCoreApplication::installTranslator(&parserTranslator);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Pripraví pracovný adresár programu ZENTA 2005: tabuľky v priečinku data (číselníky naplnené\n"
        "z textových súborov KRAJE05.TXT, OBCE05.TXT a OBVODY05.TXT, pracovné tabuľky s pevnými\n"
        "riadkami), priečinky reporty, exporty a ciselniky a programy pkzip.exe a pkunzip.exe."));
    // Help is a plain option rather than Qt's built-in one, so its description can be in Slovak.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Zobrazí tento návod."));
    const QCommandLineOption codelistsOption(
        QStringLiteral("codelists"),
        QStringLiteral("Priečinok so súbormi KRAJE05.TXT, OBCE05.TXT a OBVODY05.TXT "
                       "(bez neho sa použijú ukážkové číselníky projektu)."),
        QStringLiteral("PRIEČINOK"));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Prepíše tabuľky, ktoré už v priečinku data sú."));
    parser.addOption(helpOption);
    parser.addOption(codelistsOption);
    const QCommandLineOption packersOption(QStringLiteral("packers-only"),
                                           QStringLiteral("Len nainštaluje programy pkzip.exe a pkunzip.exe "
                                                          "do existujúceho adresára (tabuliek sa nedotkne)."));
    parser.addOption(forceOption);
    parser.addOption(packersOption);
    parser.addPositionalArgument(QStringLiteral("ADRESÁR"),
                                 QStringLiteral("Pracovný adresár, ktorý sa má pripraviť."));

    // parse() only parses the arguments. Error texts, translated through the translator above, are
    // printed here, and the exit code is 1.
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(stderr, parser.errorText());
        return 1;
    }
    // showHelp prints the help text and ends the process with exit code 0.
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        printLine(stderr, positional.isEmpty() ? QStringLiteral("Chýba pracovný adresár.")
                                               : QStringLiteral("Zadajte jediný pracovný adresár."));
        printLine(stderr,
                  QStringLiteral(
                      "Použitie: zenta-workdir ADRESÁR [--codelists PRIEČINOK] [--force] (návod: --help)"));
        return 1;
    }

    const QString dir = positional.first();
    // A folder given with --codelists is used as it is. Without the option, the sample code lists
    // delivered with the program are used.
    const QString codelists = parser.isSet(codelistsOption)
                                  ? parser.value(codelistsOption)
                                  : zenta::deliveredPath(QStringLiteral("codelists-sample"));
    // An empty path is taken to mean the sample folder was not found.
    if (codelists.isEmpty()) {
        printLine(stderr, QStringLiteral("Ukážkové číselníky sa nenašli (priečinok share/zenta pri programe); "
                                         "zadajte priečinok číselníkov cez --codelists."));
        return 1;
    }
    const QString projects = zenta::deliveredPath(QStringLiteral("reporty"));
    // The check for the delivered report projects runs even with --packers-only, so a missing
    // folder stops that mode as well.
    if (projects.isEmpty() || !QDir(projects).exists()) {
        printLine(stderr,
                  QStringLiteral("Projekty zápisnice sa nenašli (priečinok share/zenta/reporty pri programe)."));
        return 1;
    }
    // Only ActionError is caught and turned into a message with exit code 1.
    try {
        // In this mode the packers are installed and the program returns at once, before the
        // tables are laid out.
        if (parser.isSet(packersOption)) {
            zenta::exchange::installPackers(dir, QCoreApplication::applicationDirPath());
            return 0;
        }
        // --force lets the layout overwrite tables already in the data folder. The returned
        // summary supplies the counts printed below.
        const zenta::exchange::WorkdirSummary summary =
            zenta::exchange::layOutWorkdir(dir, codelists, parser.isSet(forceOption));
        // The report projects are copied only after the directory has been laid out.
        deliverReportProjects(dir, projects);
        // The packer programs are built next to this tool.
        zenta::exchange::installPackers(dir, QCoreApplication::applicationDirPath());
        printLine(stdout, QStringLiteral("Pracovný adresár %1 je pripravený: %2 krajov, %3 obvodov, %4 obcí "
                                         "z číselníkov v %5.")
                              .arg(QDir::toNativeSeparators(QDir(dir).absolutePath()))
                              .arg(summary.kraje)
                              .arg(summary.obvody)
                              .arg(summary.obce)
                              .arg(QDir::toNativeSeparators(QDir(codelists).absolutePath())));
        // When an old table folder is left behind, it is named on standard error, but the exit
        // code stays 0.
        if (!summary.leftOver.isEmpty())
            printLine(stderr, QStringLiteral("Starý priečinok tabuliek zostal ako %1; môžete ho zmazať.")
                                  .arg(QDir::toNativeSeparators(summary.leftOver)));
    } catch (const zenta::ActionError &error) {
        printLine(stderr, error.message());
        return 1;
    }
    return 0;
}
