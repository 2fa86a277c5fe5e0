#include "exchange/workdir_layout.h"

#include "common/errors.h"
#include "exchange/codelist_file.h"
#include "exchange/durable_file.h"
#include "store/dbf_file.h"
#include "store/paths.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zenta::exchange {
namespace {

using store::TableId;
using Rows = std::vector<std::vector<QByteArray>>;

QString codelistPath(const QString &folder, const QString &fileName) {
    if (!QFileInfo(folder).isDir())
        throw StoreError(QStringLiteral("Priečinok číselníkov %1 neexistuje.")
                             .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())));
    const QString path = store::resolvePath(folder, fileName);
    if (!QFileInfo(path).isFile())
        throw StoreError(QStringLiteral("V priečinku %1 chýba súbor %2.")
                             .arg(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()), fileName));
    return path;
}

// All rows of a code-list file, each checked against the table's field count.
Rows readList(const QString &folder, const QString &fileName, TableId id) {
    const std::vector<CodelistLine> lines =
        readCodelistFile(codelistPath(folder, fileName), static_cast<int>(store::schema(id).fields.size()));
    Rows rows;
    rows.reserve(lines.size());
    for (const CodelistLine &line : lines)
        rows.push_back(line.cells);
    return rows;
}

QByteArray candidateText(TableId table, int row, int pair) {
    return QByteArray::number(store::candidateAt(table, row, pair)) + '.';
}

// Vote tables and print tables: the candidate number in each number field
// (positions 0, 2, 4, 6), `votes` in each vote field (1, 3, 5, 7), false in a
// logical field and blanks elsewhere.
Rows candidateRows(TableId layout, const store::TableSchema &schema, const QByteArray &votes) {
    Rows rows;
    for (int r = 0; r < schema.fixedRows; ++r) {
        std::vector<QByteArray> row;
        for (int f = 0; f < static_cast<int>(schema.fields.size()); ++f) {
            if (f < 8)
                row.push_back(f % 2 == 0 ? candidateText(layout, r, f / 2) : votes);
            else if (schema.fields[f].type == store::FieldType::Logical)
                row.push_back(QByteArrayLiteral("F"));
            else
                row.emplace_back();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

Rows stavRows() {
    const int count = static_cast<int>(store::schema(TableId::Stav).fields.size());
    std::vector<QByteArray> row(count, QByteArrayLiteral("0"));
    row[store::stav::NAZOV_OBCE] = QByteArrayLiteral("-- OBEC --");
    return {row};
}

Rows blankRow(TableId id) {
    return {std::vector<QByteArray>(store::schema(id).fields.size())};
}

// Program path "data\\IIIA.dbf" as a path below `dir`, spelt exactly so.
QString fileFor(const QString &dir, const store::TableSchema &schema) {
    QString relative = schema.path;
    relative.replace(u'\\', u'/');
    return QDir(dir).filePath(relative);
}

QStringList tableFilesIn(const QString &dataDir) {
    return QDir(dataDir)
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("\\.dbf$"), QRegularExpression::CaseInsensitiveOption));
}

void makeDir(const QString &path) {
    if (!QDir().mkpath(path))
        throw StoreError(
            QStringLiteral("Priečinok %1 sa nedá vytvoriť.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

WorkdirSummary layOutWorkdir(const QString &dir, const QString &codelistFolder, bool force) {
    const QString dataDir = QDir(dir).filePath(QStringLiteral("data"));
    const QStringList existing = tableFilesIn(dataDir);
    if (!existing.isEmpty() && !force)
        throw StoreError(
            QStringLiteral("Priečinok %1 už obsahuje tabuľky (%2). Na ich prepísanie použite --force.")
                .arg(QDir::toNativeSeparators(dataDir), existing.join(QStringLiteral(", "))));

    // Read and check all three sources before the first write.
    const Rows kraje = readList(codelistFolder, QStringLiteral("KRAJE05.TXT"), TableId::Kraje);
    const Rows obce = readList(codelistFolder, QStringLiteral("OBCE05.TXT"), TableId::Obce);
    const Rows obvody = readList(codelistFolder, QStringLiteral("OBVODY05.TXT"), TableId::Obvody);

    for (const char *folder : {"data", "reporty", "exporty", "ciselniky"})
        makeDir(QDir(dir).filePath(QString::fromLatin1(folder)));

    for (const store::TableSchema &schema : store::schemas()) {
        const QString path = fileFor(dir, schema);
        // A file whose name differs only in case would shadow the new one
        // for the program, which finds table files without regard to case.
        const QString fileName = QFileInfo(path).fileName();
        for (const QString &other : existing) {
            if (other != fileName && other.compare(fileName, Qt::CaseInsensitive) == 0 &&
                !QFile::remove(QDir(dataDir).filePath(other)))
                throw StoreError(QStringLiteral("Súbor %1 sa nedá odstrániť.")
                                     .arg(QDir::toNativeSeparators(QDir(dataDir).filePath(other))));
        }

        Rows rows;
        switch (schema.id) {
        case TableId::Kraje:
            rows = kraje;
            break;
        case TableId::Obce:
            rows = obce;
            break;
        case TableId::Obvody:
            rows = obvody;
            break;
        case TableId::Stav:
            rows = stavRows();
            break;
        case TableId::VotesA:
        case TableId::VotesB:
        case TableId::VotesIV:
            rows = candidateRows(schema.id, schema, QByteArrayLiteral("0"));
            break;
        case TableId::Zapisnica:
            rows = blankRow(schema.id);
            break;
        case TableId::ChybProtokol:
            break;
        // The print tables mirror the vote tables; "-" is what printing
        // writes for a vote count of "0".
        case TableId::PrintA:
            rows = candidateRows(TableId::VotesA, schema, QByteArrayLiteral("-"));
            break;
        case TableId::PrintB:
            rows = candidateRows(TableId::VotesB, schema, QByteArrayLiteral("-"));
            break;
        case TableId::PrintIV:
            rows = candidateRows(TableId::VotesIV, schema, QByteArrayLiteral("-"));
            break;
        }
        store::DbfFile::create(path, schema.fields, rows);
    }

    return {static_cast<int>(kraje.size()), static_cast<int>(obce.size()), static_cast<int>(obvody.size())};
}

} // namespace zenta::exchange

namespace zenta::exchange {

void installPackers(const QString &dir, const QString &toolFolder) {
    const std::pair<const char *, const char *> tools[] = {{"zenta-pkzip", kPackerName},
                                                           {"zenta-pkunzip", kUnpackerName}};
    for (const auto &[built, installed] : tools) {
        const QString from = QDir(toolFolder).filePath(QString::fromLatin1(built));
        if (!QFileInfo::exists(from))
            throw StoreError(QStringLiteral("Program %1 sa nenašiel").arg(QDir::toNativeSeparators(from)));
        writeFileDurably(QDir(dir).filePath(QString::fromLatin1(installed)), readFile(from, 64 * 1024 * 1024), true);
    }
}

} // namespace zenta::exchange
