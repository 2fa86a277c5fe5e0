/*
 * Exposes a store table to reports as named fields with rows read by index.
 */
#include "report/data.h"

#include "store/table.h"

namespace zenta::report {

QStringList TableConnection::fieldNames() const {
    QStringList names;
    for (const store::FieldDef &f : m_table.fields())
        names << f.name;
    return names;
}

int TableConnection::rowCount() const {
    // A closed table reports zero rows, so a report prints no rows from it.
    return m_table.isOpen() ? m_table.recordCount() : 0;
}

QString TableConnection::value(int row, int field) const {
    return m_table.textAt(row, field);
}

} // namespace zenta::report
