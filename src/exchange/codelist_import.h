#pragma once

#include "exchange/codelist_file.h"
#include "store/schema.h"

#include <QString>
#include <optional>

namespace zenta::store {
class Table;
}

namespace zenta::exchange {

// What tells the imports of the three code lists apart.
struct CodelistImportKind {
    store::TableId table;
    QString dialogTitle;  // title of the open dialog
    QString offeredFile;  // file name offered in it
    int cells;            // cells per line, one per field
    bool showsBusy;       // only the large municipality list shows the busy window
};
const CodelistImportKind &kraje05Import();   // Table1
const CodelistImportKind &obce05Import();    // Table2
const CodelistImportKind &obvody05Import();  // Table3

// The message for a line with another number of cells than the table has.
QString cellCountMessage(qsizetype cells);

struct CodelistImportResult {
    int rows = 0;                         // rows the table holds after a replacement
    std::optional<CodelistLine> badLine;  // first line with a wrong number of cells
};

// Reads the whole file and checks every line first. Only when every line has
// `kind.cells` cells are the table's rows replaced by the lines, in file
// order, each cell copied byte for byte into its field (cut to the field's
// width), at once and durably. Otherwise the table is left exactly as it was
// and `badLine` says why. An empty file empties the table.
// Throws StoreError when the file cannot be read or the table not written.
CodelistImportResult importCodelist(store::Table &table, const QString &path, const CodelistImportKind &kind);

} // namespace zenta::exchange
