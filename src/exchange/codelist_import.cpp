/*
 * Describes the three code-list imports as constant kinds and replaces a table's rows with a
 * checked code-list file. Each kind is a function-local static built on the first call and shared
 * after that. importCodelist parses the whole file against kind.cells before it touches the table.
 */
#include "exchange/codelist_import.h"

#include "store/table.h"

namespace zenta::exchange {

const CodelistImportKind &kraje05Import() {
    static const CodelistImportKind kind{store::TableId::Kraje, QStringLiteral("Import číselníka KRAJE05"),
                                         QStringLiteral("KRAJE05.TXT"), 7, false};
    return kind;
}

const CodelistImportKind &obce05Import() {
    static const CodelistImportKind kind{store::TableId::Obce, QStringLiteral("Import číselníka OBCE05"),
                                         QStringLiteral("OBCE05.TXT"), 5, true};
    return kind;
}

const CodelistImportKind &obvody05Import() {
    static const CodelistImportKind kind{store::TableId::Obvody, QStringLiteral("Import číselníka OBVODY05"),
                                         QStringLiteral("OBVODY05.TXT"), 9, false};
    return kind;
}

QString cellCountMessage(qsizetype cells) { return QStringLiteral("Chyba!  Počet buniek : %1").arg(cells); }

CodelistImportResult importCodelist(store::Table &table, const QString &path, const CodelistImportKind &kind) {
    CodelistContent content = parseCodelist(readCodelistBytes(path), kind.cells);
    // On this path the table is not written at all, and rows stays 0.
    if (content.badLine)
        return {0, std::move(content.badLine)};
    std::vector<std::vector<QByteArray>> rows;
    rows.reserve(content.lines.size());
    for (CodelistLine &line : content.lines)
        rows.push_back(std::move(line.cells));
    table.replaceRawRows(rows);
    // The count is read back from the table after the replacement, not taken from the number of
    // lines.
    return {table.recordCount(), std::nullopt};
}

} // namespace zenta::exchange
