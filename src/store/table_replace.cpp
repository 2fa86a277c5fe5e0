#include "store/table_replace.h"

#include "common/errors.h"
#include "store/dbf_file.h"
#include "store/table.h"

namespace zenta::store {

void replaceRows(Table &table, const std::vector<std::vector<QByteArray>> &rows) {
    if (!table.isOpen())
        table.open();
    // The file's own fields, so the table keeps its structure.
    const std::vector<FieldDef> fields = table.fields();
    const QString path = table.filePath();
    table.close();
    try {
        DbfFile::create(path, fields, rows);
    } catch (const StoreError &) {
        // The old file is untouched; the program goes on with it.
        try {
            table.open();
        } catch (const StoreError &) {
        }
        throw;
    }
    table.open();
}

} // namespace zenta::store
