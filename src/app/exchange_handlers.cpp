/*
 * Exports the current record as a password-protected archive and imports such an archive back.
 * Both directions run packer programs in the working directory and then wait for their output
 * files to appear. Export checks the record, writes the results line to a file, has the packer
 * build the archive, then copies the archive to the chosen folder, falling back to exporty. Import
 * copies the chosen archive to a working copy, has the unpacker extract the expected results file,
 * and parses and stores it through the core. m_busyOn makes repeated busyOff calls harmless. The
 * candidate look-ups rerun after every export attempt and after a successful import.
 */
#include "app/exchange_handlers.h"

#include "app/busy_scope.h"
#include "app/candidate_lookups.h"
#include "app/page_output.h"
#include "app/state_binding.h"
#include "common/errors.h"
#include "common/guard.h"
#include "common/stamp.h"
#include "common/ui_service.h"
#include "exchange/durable_file.h"
#include "exchange/export_folder.h"
#include "exchange/results_line.h"
#include "exchange/workdir_layout.h"
#include "store/schema.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <utility>

namespace zenta {

using namespace exchange;

namespace {

// The copy of the chosen archive that the unpacker works on. It is removed when Button5Click ends.
const QString kWorkingCopy = QStringLiteral("temp.zip");
// The size limit handed to readFile for the unpacked results file: 1024 * 1024 bytes.
constexpr qint64 kResultsFileLimit = 1024 * 1024;
// The unpacker reads no larger archive.
constexpr qint64 kArchiveLimit = 16 * 1024 * 1024;

// Compares resolved paths, so two spellings of one file count as the same. canonicalFilePath is
// empty for a path that does not exist, so a missing file never matches anything.
bool sameFile(const QString &a, const QString &b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

ExchangeHandlers::ExchangeHandlers(UiService &ui, BusyIndicator &busy, Controls controls, Tables tables,
                                   Peers peers, QString workdir, QObject *parent)
    : QObject(parent), m_ui(ui), m_busy(busy), m_c(controls), m_t(tables), m_p(peers),
      m_workdir(std::move(workdir)) {
    connectGuarded(ui, m_c.output->Button1, this, [this] { Button1Click(); });
    connectGuarded(ui, m_c.output->Button5, this, [this] { Button5Click(); });
    // Each edit of kto restamps the time and date fields.
    connect(m_c.output->kto, &QLineEdit::textChanged, this, &ExchangeHandlers::ktoChange);
}

void ExchangeHandlers::lookUpCandidates() {
    m_p.lookUps.pockand_pos();
    m_p.lookUps.pockand_predseda();
}

QString ExchangeHandlers::path(const QString &name) const {
    return QDir(m_workdir).filePath(name);
}

// Marks the busy window as switched on by this object, so busyOff knows there is something to take
// down.
void ExchangeHandlers::busy(const QString &text) {
    m_busyOn = true;
    m_busy.pracujem_1(text);
}

void ExchangeHandlers::busyOff() {
    // std::exchange clears the flag and returns its old value. A second call, or a call with no
    // busy() before it, sends nothing.
    if (!std::exchange(m_busyOn, false))
        return;
    m_busy.pracujem_1(QStringLiteral("off"));
}

// Trace: after the 500 ms pause, each failed test raises count and shows it ("… 1", "… 2", …),
// then pauses one second. After the 16th pause count is 16, which exceeds 15, so the call gives up
// after about 16.5 seconds in all.
bool ExchangeHandlers::waitFor(const QString &name, const QString &countText) {
    m_ui.pause(500);
    // A folder of that name is not the file waited for.
    for (int count = 0; !QFileInfo(path(name)).isFile();) {
        ++count;
        busy(countText + QString::number(count));
        m_ui.pause(1000);
        if (count > 15)
            return false;
    }
    return true;
}

void ExchangeHandlers::stamp() {
    m_c.output->cas->setText(timeStamp(QTime::currentTime()));
    m_c.output->datum->setText(dateStamp(QDate::currentDate()));
}

void ExchangeHandlers::ktoChange() {
    stamp();
}

// Stops early when the packer is missing or the check finds errors. Otherwise it stamps the
// record, shows the figures with all candidates, and offers a save dialog prefilled with the
// results file name.
void ExchangeHandlers::Button1Click() {
    if (!QFileInfo::exists(path(QString::fromLatin1(kPackerName)))) {
        m_ui.error(QStringLiteral("Nenašiel som pkzip.exe"));
        return;
    }
    if (!m_p.check.run()) {
        m_ui.error(QStringLiteral("Zápisnica obsahuje chyby, export je zrušený !"));
        return;
    }
    stamp();
    m_p.state.showFigures(withAllCandidates(m_p.state.readFigures()));
    const QString chosen = m_ui.saveFile(
        {QStringLiteral("EXPORT do súboru"),
         offeredExportFolder(m_workdir),
         resultsFileName(m_p.state.text(store::stav::OBEC), m_p.state.text(store::stav::VOL_OKRSOK)),
         {QStringLiteral("Všetky súbory (*.*)")}});
    // The look-ups run however the export ends. On an exception the busy window comes down first,
    // and the exception goes on to the caller.
    try {
        // Cancelling the dialog exports nothing but still reruns the look-ups.
        if (!chosen.isEmpty())
            exportAfterDialog(chosen);
    } catch (...) {
        busyOff();
        lookUpCandidates();
        throw;
    }
    lookUpCandidates();
}

void ExchangeHandlers::exportAfterDialog(const QString &chosen) {
    busy(QStringLiteral("Exportujem ..."));
    // Only the folder counts; the name is always the results file's.
    const QString folder = QFileInfo(chosen).absolutePath();
    const record::StateRow state = m_p.state.read();
    const QString municipality = state[store::stav::OBEC];
    const QString district = state[store::stav::VOL_OKRSOK];
    const QString resultsName = resultsFileName(municipality, district);
    // The results file lands in the working directory under its plain name. That is the relative
    // name the packer is later given.
    writeFileDurably(path(resultsName), resultsLine(resultsValues(state, m_t)));

    const QString archive = archiveName(municipality, district);
    // The packer is checked a second time, after the dialog and the write, just before it is
    // started.
    if (!QFileInfo::exists(path(QString::fromLatin1(kPackerName)))) {
        busyOff();
        m_ui.error(QStringLiteral("Nenašiel som pkzip.exe"));
        return;
    }
    // A leftover archive must not pass for the new one.
    QFile::remove(path(archive));
    if (QFileInfo::exists(path(archive)))
        throw StoreError(QStringLiteral("Starý archív %1 sa nedá odstrániť.")
                             .arg(QDir::toNativeSeparators(path(archive))));
    // Archive and results names are relative and resolve against the working directory the packer
    // starts in. The password is joined to the -s switch as a single argument.
    m_ui.startProgram(
        path(QString::fromLatin1(kPackerName)),
        {QStringLiteral("-a"), QStringLiteral("-s") + QLatin1String(kExportPassword), archive, resultsName},
        m_workdir);
    // The archive appearing is what counts as the packer succeeding.
    if (!waitFor(archive, QStringLiteral("Šifrujem ... "))) {
        busyOff();
        m_ui.error(QStringLiteral("Šifrovanie bolo neúspešné"));
        return;
    }
    m_ui.pause(500);
    // The unpacked results file is removed once the archive holds it, so only the archive leaves
    // the working directory.
    QFile::remove(path(resultsName));
    const QString target = QDir(folder).filePath(archive);
    // Chosen the working directory itself: the archive is already there.
    if (!sameFile(target, path(archive))) {
        // copyVerified returns an empty string on success and a reason on failure. On failure the
        // archive is kept through keepArchive instead of being removed.
        if (const QString failure = copyVerified(path(archive), target); !failure.isEmpty()) {
            keepArchive(archive, folder, failure);
            return;
        }
        // The working-directory archive is removed only after a verified copy exists at the
        // target.
        QFile::remove(path(archive));
    }
    busyOff();
    m_ui.information(QStringLiteral("Export bol dokončený"));
}

// keptIn starts as the working directory and becomes exporty only when the fallback copy succeeds.
// The error names the folder that failed, the reason, and where the archive now is.
void ExchangeHandlers::keepArchive(const QString &archive, const QString &folder, const QString &reason) {
    // The result must never be lost: it stays in exporty of the working
    // directory, or where it was made when even that fails.
    QString keptIn = m_workdir;
    const QString exporty = path(QStringLiteral("exporty"));
    const QString kept = QDir(exporty).filePath(archive);
    // Example: if the chosen folder was exporty itself and failed, the second attempt is skipped,
    // and the archive stays in the working directory.
    if (!sameFile(folder, exporty) && copyVerified(path(archive), kept).isEmpty()) {
        QFile::remove(path(archive));
        keptIn = exporty;
    }
    busyOff();
    m_ui.error(
        QStringLiteral("Archív %1 sa nepodarilo uložiť do priečinka %2:\r%3.\rArchív zostal v priečinku %4.")
            .arg(archive, QDir::toNativeSeparators(folder), reason, QDir::toNativeSeparators(keptIn)));
}

// Import needs the unpacker, a password of at least five characters, and a chosen file that starts
// with the ZIP signature "PK".
void ExchangeHandlers::Button5Click() {
    if (!QFileInfo::exists(path(QString::fromLatin1(kUnpackerName)))) {
        m_ui.error(QStringLiteral("Nenašiel som pkunzip.exe !!! "));
        return;
    }
    const QString password = m_c.output->zip_psw->text();
    if (password.size() < 5) {
        m_ui.information(QStringLiteral("Heslo musí mať min. 5 znakov !!! "));
        return;
    }
    const QString chosen = m_ui.openFile({QStringLiteral("IMPORT súboru"),
                                          path(QStringLiteral("exporty")),
                                          {},
                                          {QStringLiteral("Exporty (*.*)")}});
    if (chosen.isEmpty())
        return;
    {
        // The file is opened only to read its first two bytes. The block closes it before anything
        // else is done.
        QFile file(chosen);
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť (%2)")
                                 .arg(QDir::toNativeSeparators(chosen), file.errorString()));
        if (!file.read(2).startsWith("PK")) {
            m_ui.error(QStringLiteral("Neznámy typ súboru, import súboru je zrušený"));
            return;
        }
    }
    // The name the unpacked results file will have, derived from the archive's file name.
    const QString expected = expectedResultsName(QFileInfo(chosen).fileName());
    // These are placed after the early returns, so from here on every exit takes down the busy
    // window and removes the working copy.
    ScopeExit off([this] { busyOff(); });
    ScopeExit removeCopy([this] { QFile::remove(path(kWorkingCopy)); });
    // A results file left from before must not be taken for the unpacked one.
    QFile::remove(path(expected));
    if (QFileInfo::exists(path(expected)))
        throw StoreError(QStringLiteral("Starý súbor %1 sa nedá odstrániť.")
                             .arg(QDir::toNativeSeparators(path(expected))));
    // A file that already is the working copy is not copied onto itself. kArchiveLimit bounds the
    // copy.
    if (!sameFile(chosen, path(kWorkingCopy)))
        copyVerified(chosen, path(kWorkingCopy), kArchiveLimit); // a failed copy shows in the wait below
    if (!waitFor(kWorkingCopy, QStringLiteral("Načítam ... "))) {
        busyOff();
        m_ui.error(QStringLiteral("Načítanie bolo neúspešné"));
        return;
    }
    // An argument list, no shell: the password reaches the unpacker whole.
    m_ui.startProgram(path(QString::fromLatin1(kUnpackerName)),
                      {QStringLiteral("-o"), QStringLiteral("-s") + password, kWorkingCopy}, m_workdir);
    // Only the expected name is waited for. An archive that yields a file of any other name ends
    // here as failed unpacking.
    if (!waitFor(expected, QStringLiteral("Rozbaľujem ... "))) {
        busyOff();
        m_ui.error(QStringLiteral("Rozbaľovanie bolo neúspešné"));
        return;
    }
    import_zip(expected);
}

// Reads the file within kResultsFileLimit, then parses only its first line. Only a clean parse
// stores the values, shows them and reruns the look-ups. Each failure outcome shows its own
// messages and stores nothing.
void ExchangeHandlers::import_zip(const QString &name) {
    const QString file = path(name);
    if (!QFileInfo(file).isFile())
        return;
    ScopeExit off([this] { busyOff(); });
    QByteArray content;
    {
        // The unpacked file goes at once, whatever it holds.
        ScopeExit remove([&file] { QFile::remove(file); });
        content = readFile(file, kResultsFileLimit);
    }
    const ParsedResults parsed = parseResultsLine(firstLine(content));
    switch (parsed.outcome) {
    case ParseOutcome::UnknownType:
        // The busy window comes down before each error message. The ScopeExit's later busyOff then
        // does nothing, because m_busyOn is already false.
        busyOff();
        m_ui.error(QStringLiteral("Neznámy typ súboru, import súboru je zrušený"));
        return;
    case ParseOutcome::Integrity:
        // An integrity failure first shows the check-number mismatch, then the integrity message
        // for this file, then the count message with zero.
        m_ui.information(parsed.tkc.mismatchMessage());
        busyOff();
        m_ui.error(integrityMessage(name));
        m_ui.error(countMessage(0));
        return;
    case ParseOutcome::WrongCount:
        busyOff();
        m_ui.error(countMessage(parsed.fields.size()));
        return;
    case ParseOutcome::BadField:
        busyOff();
        // badPosition counts from one, hence the - 1 when indexing the field list.
        m_ui.error(badFieldMessage(parsed.badPosition, parsed.fields.at(parsed.badPosition - 1)));
        return;
    case ParseOutcome::Parsed:
        break;
    }
    // Only changes the busy text to the import. The window may still be up from the unpacking
    // wait.
    busy(QStringLiteral("Importujem ..."));
    load(valuesFromFields(parsed.fields));
    lookUpCandidates();
    busyOff();
    m_ui.information(QStringLiteral("IMPORT súboru bol úspešný"));
}

// storeResults writes the values into the tables, using the figures now shown. It returns what to
// show: the state fields at kResultsStatePositions, the validity box, and the figures.
void ExchangeHandlers::load(const ResultsValues &v) {
    const ImportedRecord imported = storeResults(v, m_t, m_p.state.readFigures());
    m_p.state.show(imported.state, kResultsStatePositions);
    m_c.output->platny->setChecked(imported.valid);
    m_p.state.showFigures(imported.figures);
}

} // namespace zenta
