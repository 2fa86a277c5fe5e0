/*
 * Moves the table to its first row. If the grid has a model, it also makes column 1 of row 0 the
 * grid's current cell.
 */
#include "app/grid_home.h"

#include "store/table.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace zenta {

void homeGrid(QTableView *grid, store::Table &table) {
    table.first();
    if (QAbstractItemModel *model = grid->model())
        grid->setCurrentIndex(model->index(0, 1));
}

} // namespace zenta
