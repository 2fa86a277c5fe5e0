/*
 * Opens one of the program's tables with our own store for a single read. Any std::exception
 * becomes an empty text or -1, so polling a file that the program is still writing does not abort
 * the test.
 */
#include "support/store_probe.h"

#include "store/table.h"

#include <exception>

namespace zenta::test {

QString storedText(const QString &root, store::TableId id, int row, int field) {
    try {
        store::Table table(QStringLiteral("probe"), store::schema(id).path, root);
        table.open();
        return table.textAt(row, field);
    } catch (const std::exception &) {
        return {};
    }
}

int storedRowCount(const QString &root, store::TableId id) {
    try {
        store::Table table(QStringLiteral("probe"), store::schema(id).path, root);
        table.open();
        return table.recordCount();
    } catch (const std::exception &) {
        return -1;
    }
}

} // namespace zenta::test
