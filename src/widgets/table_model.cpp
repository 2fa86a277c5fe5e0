/*
 * Presents a store::Table to Qt views: rows come from recordCount, cells from textAt, and columns
 * from the titles or else the table's fields. An edit runs moveTo, edit, setText and post on the
 * table. The table's rowChanged and layoutReset signals become dataChanged and a model reset.
 * Per-column alignment, read-only and background settings are kept in three parallel vectors that
 * ensureColumn grows together.
 */
#include "widgets/table_model.h"

#include "common/errors.h"
#include "common/guard.h"
#include "store/table.h"

namespace zenta {

// With no titles, the columns are exactly the table's fields.
TableModel::TableModel(store::Table *table, QObject *parent) : TableModel(table, QStringList(), parent) {}

TableModel::TableModel(store::Table *table, const QStringList &titles, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_titles(titles) {
    connect(m_table, &store::Table::rowChanged, this, &TableModel::onRowChanged);
    connect(m_table, &store::Table::layoutReset, this, &TableModel::onLayoutReset);
}

// A closed table counts as having no fields, so no cell can be read or edited.
int TableModel::fieldColumns() const {
    if (!m_table->isOpen())
        return 0;
    return static_cast<int>(m_table->fields().size());
}

int TableModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid() || !m_table->isOpen())
        return 0;
    return m_table->recordCount();
}

int TableModel::columnCount(const QModelIndex &parent) const {
    if (parent.isValid())
        return 0;
    // Titles win even when there are more of them than fields; the extra columns show empty text
    // and are never editable.
    if (!m_titles.isEmpty())
        return static_cast<int>(m_titles.size());
    return fieldColumns();
}

QVariant TableModel::data(const QModelIndex &index, int role) const {
    // Views may still hold indexes from before a reset, so each index is checked against the
    // current counts.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() >= fieldColumns())
            return QString();
        try {
            return m_table->textAt(index.row(), index.column());
        } catch (const ActionError &) {
            // A view asks for cells at any time; a cell that cannot be read
            // stays empty rather than ending whatever the user was doing.
            return QString();
        }
    case Qt::TextAlignmentRole:
        // An alignment of 0 is what ensureColumn leaves in an unset slot, so the view's default
        // applies.
        if (column < m_alignment.size() && m_alignment[column].toInt() != 0)
            return static_cast<int>(m_alignment[column].toInt());
        return {};
    case Qt::BackgroundRole:
        // NoBrush is the default-constructed brush of an unset slot.
        if (column < m_background.size() && m_background[column].style() != Qt::NoBrush)
            return m_background[column];
        return {};
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section >= 0 && section < m_titles.size())
        return m_titles.at(section);
    if (section >= 0 && section < fieldColumns())
        return m_table->fields()[static_cast<std::size_t>(section)].name;
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when the model is, its column is not read-only and it lies on a real
    // field.
    if (m_editable && !isColumnReadOnly(index.column()) && index.column() < fieldColumns())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // The flags are checked again, so a direct call cannot write into a read-only or title-only
    // column.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A refused write leaves the row as it was in the file.
    auto dropPendingEdit = [this] {
        const store::Table::State state = m_table->state();
        // When the failure came before edit(), nothing is pending and nothing is cancelled.
        if (state != store::Table::State::Edit && state != store::Table::State::Insert)
            return;
        try {
            m_table->cancel();
        } catch (const std::exception &) {
            // The first error is the one the user needs to see.
        }
    };
    try {
        // edit() works on the current row, so the cursor must move first.
        m_table->moveTo(index.row());
        m_table->edit();
        m_table->setText(index.column(), value.toString());
        m_table->post();
    } catch (const std::exception &) {
        // The view calls this from its own event handling: nothing may
        // escape, and the message is the one any action would give.
        const std::optional<QString> message = failureMessage();
        dropPendingEdit();
        // A silent refusal gives no message, and nothing is reported when no callback is set.
        if (message && m_onError)
            m_onError(*message);
        return false;
    }
    // The table's rowChanged has refreshed the row already unless the
    // set-text hook changed nothing.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void TableModel::ensureColumn(int column) {
    // For example, column 3 on empty vectors grows all three to size 4, with new slots unset:
    // alignment 0, not read-only, NoBrush.
    const auto size = static_cast<std::size_t>(column) + 1;
    if (m_alignment.size() < size) {
        m_alignment.resize(size);
        m_readOnly.resize(size, false);
        m_background.resize(size);
    }
}

void TableModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    // Negative columns are ignored; a column beyond the current count is kept for when the table
    // has it.
    if (column < 0)
        return;
    ensureColumn(column);
    m_alignment[static_cast<std::size_t>(column)] = alignment;
    // A repaint is sent only when the column and some rows exist.
    if (column < columnCount() && rowCount() > 0)
        emit dataChanged(this->index(0, column), this->index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void TableModel::setColumnReadOnly(int column, bool readOnly) {
    if (column < 0)
        return;
    ensureColumn(column);
    // No signal is sent; views read flags when they next start an edit.
    m_readOnly[static_cast<std::size_t>(column)] = readOnly;
}

void TableModel::setColumnBackground(int column, const QBrush &brush) {
    if (column < 0)
        return;
    ensureColumn(column);
    m_background[static_cast<std::size_t>(column)] = brush;
    if (column < columnCount() && rowCount() > 0)
        emit dataChanged(this->index(0, column), this->index(rowCount() - 1, column), {Qt::BackgroundRole});
}

bool TableModel::isColumnReadOnly(int column) const {
    return column >= 0 && static_cast<std::size_t>(column) < m_readOnly.size() &&
           m_readOnly[static_cast<std::size_t>(column)];
}

void TableModel::onRowChanged(int row) {
    // This skips rows outside the current count and a model with no columns, where index(row, -1)
    // would be invalid.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

void TableModel::onLayoutReset() {
    // The empty pair makes views drop every cached row, column and header and ask again.
    beginResetModel();
    endResetModel();
}

} // namespace zenta
