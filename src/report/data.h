#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace zenta::store {
class Table;
}

namespace zenta::report {

// A named source of rows: every field of its table under the field's name,
// rows first to last.
class DataConnection {
public:
    virtual ~DataConnection() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QString value(int row, int field) const = 0;
    int fieldIndex(const QString &name) const { return int(fieldNames().indexOf(name)); }
};

// A connection over a table of the store; texts are decoded from the
// table's code page by the store. The table must stay open while the report
// runs.
class TableConnection final : public DataConnection {
public:
    explicit TableConnection(const store::Table &table) : m_table(table) {}
    QStringList fieldNames() const override;
    int rowCount() const override;
    QString value(int row, int field) const override;

private:
    const store::Table &m_table;
};

// Connections by name, as the projects refer to them (RepDataConnection1 ...).
class DataSet {
public:
    void add(const QString &name, const DataConnection &connection) { m_connections[name] = &connection; }
    const DataConnection *find(const QString &name) const {
        const auto it = m_connections.find(name);
        return it == m_connections.end() ? nullptr : it->second;
    }

private:
    std::map<QString, const DataConnection *> m_connections;
};

} // namespace zenta::report
