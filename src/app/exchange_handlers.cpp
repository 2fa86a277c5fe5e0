#include "app/exchange_handlers.h"

#include "app/bottom_panels.h"
#include "app/page_output.h"
#include "app/page_part2.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "common/errors.h"
#include "common/guard.h"
#include "common/ui_service.h"
#include "exchange/durable_file.h"
#include "exchange/export_folder.h"
#include "exchange/results_line.h"
#include "exchange/workdir_layout.h"
#include "store/schema.h"
#include "store/table.h"
#include "widgets/align_edit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTime>
#include <vector>

namespace zenta {

using namespace exchange;

namespace {

const QString kWorkingCopy = QStringLiteral("temp.zip");
constexpr qint64 kResultsFileLimit = 1024 * 1024;
// The unpacker reads no larger archive.
constexpr qint64 kArchiveLimit = 16 * 1024 * 1024;

// The four vote fields of a vote-table row (after each candidate number).
constexpr int kVoteField[4] = {1, 3, 5, 7};

void requireRows(const store::Table &table, int rows) {
    if (table.recordCount() < rows)
        throw StoreError(QStringLiteral("Tabuľka %1 nemá %2 riadkov.").arg(table.name()).arg(rows));
}

bool sameFile(const QString &a, const QString &b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

ExchangeHandlers::ExchangeHandlers(UiService &ui, Controls controls, Tables tables, Services services,
                                   QString workdir, QObject *parent)
    : QObject(parent), m_ui(ui), m_c(controls), m_t(tables), m_s(std::move(services)),
      m_workdir(std::move(workdir)) {}

QString ExchangeHandlers::path(const QString &name) const {
    return QDir(m_workdir).filePath(name);
}

void ExchangeHandlers::busy(const QString &text) {
    m_busyOn = true;
    m_s.pracujem_1(text);
}

void ExchangeHandlers::busyOff() {
    if (!std::exchange(m_busyOn, false))
        return;
    m_s.pracujem_1(QStringLiteral("off"));
}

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
    m_c.output->cas->setText(QTime::currentTime().toString(QStringLiteral("hh:mm.ss")));
    m_c.output->datum->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void ExchangeHandlers::ktoChange() {
    stamp();
}

ResultsValues ExchangeHandlers::currentValues() const {
    requireRows(m_t.votesA, 40);
    requireRows(m_t.votesB, 40);
    requireRows(m_t.votesIV, 8);
    ResultsValues v;
    v.area = m_c.part1->MaskEdit1->text();
    v.municipality = m_c.part1->MaskEdit2->text();
    v.district = m_c.part1->MaskEdit3->text();
    v.kc1 = m_c.part1->Edit3->text();
    const auto counts = m_c.part2->counts();
    for (size_t i = 0; i < counts.size(); ++i)
        v.counts[i] = counts[i]->text();
    v.kc2 = m_c.part2->Edit10->text();
    for (int k = 0; k < 4; ++k) {
        for (int r = 0; r < 40; ++r) {
            v.council[static_cast<size_t>(40 * k + r)] = m_t.votesA.textAt(r, kVoteField[k]);
            v.council[static_cast<size_t>(160 + 40 * k + r)] = m_t.votesB.textAt(r, kVoteField[k]);
        }
        for (int r = 0; r < 8; ++r)
            v.chairman[static_cast<size_t>(8 * k + r)] = m_t.votesIV.textAt(r, kVoteField[k]);
        v.kc3[static_cast<size_t>(k)] = m_c.pageIIIA->kc[k]->text();
        v.kc3[static_cast<size_t>(4 + k)] = m_c.pageIIIB->kc[k]->text();
    }
    v.kc4 = m_c.pageIV->kc[0]->text();
    return v;
}

void ExchangeHandlers::Button1Click() {
    if (!QFileInfo::exists(path(QString::fromLatin1(kPackerName)))) {
        m_ui.error(QStringLiteral("Nenašiel som pkzip.exe"));
        return;
    }
    m_s.completeCheck();
    if (!m_c.output->bezchybnost->isChecked()) {
        m_ui.error(QStringLiteral("Zápisnica obsahuje chyby, export je zrušený !"));
        return;
    }
    stamp();
    m_c.candidates->p_poslancov->setText(QStringLiteral("320"));
    m_c.candidates->p_predsedov->setText(QStringLiteral("32"));
    const QString chosen =
        m_ui.saveFile({QStringLiteral("EXPORT do súboru"),
                       offeredExportFolder(m_workdir),
                       resultsFileName(m_c.part1->MaskEdit2->text(), m_c.part1->MaskEdit3->text()),
                       {QStringLiteral("Všetky súbory (*.*)")}});
    try {
        if (!chosen.isEmpty())
            exportAfterDialog(chosen);
    } catch (...) {
        busyOff();
        m_s.lookUpCandidates();
        throw;
    }
    m_s.lookUpCandidates();
}

void ExchangeHandlers::exportAfterDialog(const QString &chosen) {
    busy(QStringLiteral("Exportujem ..."));
    // Only the folder counts; the name is always the results file's.
    const QString folder = QFileInfo(chosen).absolutePath();
    const QString municipality = m_c.part1->MaskEdit2->text();
    const QString district = m_c.part1->MaskEdit3->text();
    const QString resultsName = resultsFileName(municipality, district);
    writeFileDurably(path(resultsName), resultsLine(currentValues()));

    const QString archive = archiveName(municipality, district);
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
    m_ui.startProgram(
        path(QString::fromLatin1(kPackerName)),
        {QStringLiteral("-a"), QStringLiteral("-s") + QLatin1String(kExportPassword), archive, resultsName},
        m_workdir);
    if (!waitFor(archive, QStringLiteral("Šifrujem ... "))) {
        busyOff();
        m_ui.error(QStringLiteral("Šifrovanie bolo neúspešné"));
        return;
    }
    m_ui.pause(500);
    QFile::remove(path(resultsName));
    const QString target = QDir(folder).filePath(archive);
    // Chosen the working directory itself: the archive is already there.
    if (!sameFile(target, path(archive))) {
        if (const QString failure = copyVerified(path(archive), target); !failure.isEmpty()) {
            keepArchive(archive, folder, failure);
            return;
        }
        QFile::remove(path(archive));
    }
    busyOff();
    m_ui.information(QStringLiteral("Export bol dokončený"));
}

void ExchangeHandlers::keepArchive(const QString &archive, const QString &folder, const QString &reason) {
    // The result must never be lost: it stays in exporty of the working
    // directory, or where it was made when even that fails.
    QString keptIn = m_workdir;
    const QString exporty = path(QStringLiteral("exporty"));
    const QString kept = QDir(exporty).filePath(archive);
    if (!sameFile(folder, exporty) && copyVerified(path(archive), kept).isEmpty()) {
        QFile::remove(path(archive));
        keptIn = exporty;
    }
    busyOff();
    m_ui.error(
        QStringLiteral("Archív %1 sa nepodarilo uložiť do priečinka %2:\r%3.\rArchív zostal v priečinku %4.")
            .arg(archive, QDir::toNativeSeparators(folder), reason, QDir::toNativeSeparators(keptIn)));
}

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
        QFile file(chosen);
        if (!file.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť (%2)")
                                 .arg(QDir::toNativeSeparators(chosen), file.errorString()));
        if (!file.read(2).startsWith("PK")) {
            m_ui.error(QStringLiteral("Neznámy typ súboru, import súboru je zrušený"));
            return;
        }
    }
    const QString expected = expectedResultsName(QFileInfo(chosen).fileName());
    ScopeExit off([this] { busyOff(); });
    ScopeExit removeCopy([this] { QFile::remove(path(kWorkingCopy)); });
    // A results file left from before must not be taken for the unpacked one.
    QFile::remove(path(expected));
    if (QFileInfo::exists(path(expected)))
        throw StoreError(QStringLiteral("Starý súbor %1 sa nedá odstrániť.")
                             .arg(QDir::toNativeSeparators(path(expected))));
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
    if (!waitFor(expected, QStringLiteral("Rozbaľujem ... "))) {
        busyOff();
        m_ui.error(QStringLiteral("Rozbaľovanie bolo neúspešné"));
        return;
    }
    import_zip(expected);
}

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
        busyOff();
        m_ui.error(QStringLiteral("Neznámy typ súboru, import súboru je zrušený"));
        return;
    case ParseOutcome::Integrity:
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
        m_ui.error(badFieldMessage(parsed.badPosition, parsed.fields.at(parsed.badPosition - 1)));
        return;
    case ParseOutcome::Parsed:
        break;
    }
    busy(QStringLiteral("Importujem ..."));
    load(valuesFromFields(parsed.fields));
    m_s.lookUpCandidates();
    busyOff();
    m_ui.information(QStringLiteral("IMPORT súboru bol úspešný"));
}

void ExchangeHandlers::load(const ResultsValues &v) {
    store::Table *tables[4] = {&m_t.votesA, &m_t.votesB, &m_t.votesIV, &m_t.state};
    const int rows[4] = {40, 40, 8, 1};
    // Every row of the four tables as it is, to be written back if the store
    // fails half-way.
    std::vector<QStringList> before[4];
    for (int t = 0; t < 4; ++t) {
        requireRows(*tables[t], rows[t]);
        for (int r = 0; r < tables[t]->recordCount(); ++r) {
            QStringList row;
            for (int f = 0; f < tables[t]->fieldCount(); ++f)
                row << tables[t]->textAt(r, f);
            before[t].push_back(std::move(row));
        }
    }
    std::vector<QStringList> after[4] = {before[0], before[1], before[2], before[3]};
    for (int k = 0; k < 4; ++k) {
        for (int r = 0; r < 40; ++r) {
            after[0][size_t(r)][kVoteField[k]] = v.council[size_t(40 * k + r)];
            after[1][size_t(r)][kVoteField[k]] = v.council[size_t(160 + 40 * k + r)];
        }
        for (int r = 0; r < 8; ++r)
            after[2][size_t(r)][kVoteField[k]] = v.chairman[size_t(8 * k + r)];
    }
    using namespace store::stav;
    const std::pair<int, QString> state[] = {{VOL_OBV, v.area},
                                             {OBEC, v.municipality},
                                             {VOL_OKRSOK, v.district},
                                             {KC1, v.kc1},
                                             {POC_OPR_OS, v.counts[0]},
                                             {VYD_OBAL, v.counts[1]},
                                             {ODOV_OBAL, v.counts[2]},
                                             {PL_HL_ZAST, v.counts[3]},
                                             {PL_HL_PRED, v.counts[4]},
                                             {KC2, v.kc2},
                                             {KC4, v.kc4}};
    for (const auto &[field, text] : state)
        after[3][0][field] = text;
    for (int i = 0; i < 8; ++i)
        after[3][0][KC3A + i] = v.kc3[size_t(i)];

    // Each table is replaced whole (a crash leaves it old or new), the
    // state table with the vote tables, so the next start shows the
    // imported record; the tables end on their first rows.
    int written = 0;
    try {
        for (; written < 4; ++written)
            tables[written]->replaceRows(after[written]);
    } catch (...) {
        for (int t = 0; t < written; ++t) {
            try {
                tables[t]->replaceRows(before[t]);
            } catch (...) {
                // The first failure is the one to report.
            }
        }
        throw;
    }

    Part1Panel *p1 = m_c.part1;
    p1->MaskEdit1->setText(v.area);
    p1->MaskEdit2->setText(v.municipality);
    p1->MaskEdit3->setText(v.district);
    p1->Edit3->setText(v.kc1);
    const auto counts = m_c.part2->counts();
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i]->setText(v.counts[i]);
    m_c.output->platny->setChecked(v.validity == u"1");
    m_c.part2->Edit10->setText(v.kc2);
    m_c.candidates->p_poslancov->setText(QStringLiteral("320"));
    m_c.candidates->p_predsedov->setText(QStringLiteral("32"));
    for (int k = 0; k < 4; ++k) {
        m_c.pageIIIA->kc[k]->setText(v.kc3[static_cast<size_t>(k)]);
        m_c.pageIIIB->kc[k]->setText(v.kc3[static_cast<size_t>(4 + k)]);
    }
    m_c.pageIV->kc[0]->setText(v.kc4);
}

} // namespace zenta
