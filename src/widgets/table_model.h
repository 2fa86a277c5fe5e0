#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QStringList>
#include <functional>
#include <vector>

namespace zenta::store {
class Table;
}

namespace zenta {

// Shows a table of the store in a grid: one column per field (all fields,
// or the first titles.size() fields when column titles are given), one row
// per table row, cells as the table's texts. Follows the table's own
// signals, so a posted row or a reopened table shows at once.
//
// Read-only unless made editable. An edited cell goes through the table as
// any program write does: move to the row, edit, set the field's text (its
// set-text hook runs), post. A failure of that write refuses the edit and
// never leaves the model; the error callback gets the text the error box of
// a failed action shows (nothing for a silent refusal).
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using ErrorCallback = std::function<void(const QString &message)>;

    explicit TableModel(store::Table *table, QObject *parent = nullptr);
    TableModel(store::Table *table, const QStringList &titles, QObject *parent = nullptr);

    store::Table *table() const { return m_table; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    // Per-column presentation; columns not configured are left-aligned,
    // editable (when the model is) and without a background of their own.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnReadOnly(int column, bool readOnly);
    void setColumnBackground(int column, const QBrush &brush);
    bool isColumnReadOnly(int column) const;

    void setErrorCallback(ErrorCallback callback) { m_onError = std::move(callback); }

private:
    void onRowChanged(int row);
    void onLayoutReset();
    void ensureColumn(int column);
    int fieldColumns() const;

    store::Table *m_table;
    QStringList m_titles;
    bool m_editable = false;
    std::vector<Qt::Alignment> m_alignment;
    std::vector<bool> m_readOnly;
    std::vector<QBrush> m_background;
    ErrorCallback m_onError;
};

} // namespace zenta
