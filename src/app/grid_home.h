#pragma once

class QTableView;

namespace zenta {

namespace store {
class Table;
}

// Puts a vote grid and its table on the first row and the first vote column,
// where a scan of the table leaves them.
void homeGrid(QTableView *grid, store::Table &table);

} // namespace zenta
