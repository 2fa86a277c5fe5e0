#pragma once

#include "store/schema.h"
#include "store/table.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>

namespace zenta::store {

// The table objects of the program, one per table definition, bound to the
// files below one working directory. Nothing is opened here.
class TableSet {
public:
    explicit TableSet(const QString &root);
    Table &operator[](TableId id) { return *m_tables[size_t(id)]; }
    const Table &operator[](TableId id) const { return *m_tables[size_t(id)]; }
    const QString &root() const { return m_root; }

private:
    QString m_root;
    std::array<std::unique_ptr<Table>, 12> m_tables;
};

} // namespace zenta::store
