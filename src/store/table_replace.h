#pragma once

#include <QByteArray>
#include <vector>

namespace zenta::store {

class Table;

// Replaces every row of a table at once and durably: the new rows are
// written to a new file beside the table's, synced, renamed over it, and the
// folder is synced. A crash at any moment leaves either the old rows or the
// new ones, never a mix. Fields keep the table's own definitions; values are
// raw cp1250 bytes, cut to each field's width. The table is open afterwards
// (with the old rows when the replacement failed). Throws StoreError.
void replaceRows(Table &table, const std::vector<std::vector<QByteArray>> &rows);

} // namespace zenta::store
