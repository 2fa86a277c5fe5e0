#include "exchange/workdir_layout.h"

#include "common/errors.h"
#include "exchange/codelist_file.h"
#include "exchange/durable_file.h"
#include "exchange/staged_folder.h"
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

// Program path "data\\IIIA.dbf" as a path in the data folder `dataDir`,
// spelt exactly so.
QString fileFor(const QString &dataDir, const store::TableSchema &schema) {
    QString relative = schema.path;
    relative.replace(u'\\', u'/');
    return QDir(dataDir).filePath(QFileInfo(relative).fileName());
}

QStringList tableFilesIn(const QString &dataDir) {
    return QDir(dataDir)
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("\\.dbf$"), QRegularExpression::CaseInsensitiveOption));
}

Rows rowsFor(const store::TableSchema &schema, const Rows &kraje, const Rows &obce, const Rows &obvody) {
    switch (schema.id) {
    case TableId::Kraje:
        return kraje;
    case TableId::Obce:
        return obce;
    case TableId::Obvody:
        return obvody;
    case TableId::Stav:
        return stavRows();
    case TableId::VotesA:
    case TableId::VotesB:
    case TableId::VotesIV:
        return candidateRows(schema.id, schema, QByteArrayLiteral("0"));
    case TableId::Zapisnica:
        return blankRow(schema.id);
    case TableId::ChybProtokol:
        return {};
    // The print tables mirror the vote tables; "-" is what printing
    // writes for a vote count of "0".
    case TableId::PrintA:
        return candidateRows(TableId::VotesA, schema, QByteArrayLiteral("-"));
    case TableId::PrintB:
        return candidateRows(TableId::VotesB, schema, QByteArrayLiteral("-"));
    case TableId::PrintIV:
        return candidateRows(TableId::VotesIV, schema, QByteArrayLiteral("-"));
    }
    return {};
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

    // Every table is written and synced in a new folder beside data/, which
    // then takes the place of data/ in one step; until then the directory is
    // as it was, and a failure removes whatever was made.
    StagedFolder staged(dir, dataDir);
    for (const store::TableSchema &schema : store::schemas())
        store::DbfFile::create(fileFor(staged.path(), schema), schema.fields, rowsFor(schema, kraje, obce, obvody));
    staged.makeSiblings({QStringLiteral("reporty"), QStringLiteral("exporty"), QStringLiteral("ciselniky")});
    WorkdirSummary summary;
    summary.kraje = static_cast<int>(kraje.size());
    summary.obce = static_cast<int>(obce.size());
    summary.obvody = static_cast<int>(obvody.size());
    summary.leftOver = staged.commit();
    return summary;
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
