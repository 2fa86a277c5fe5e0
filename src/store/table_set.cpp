/*
 * Builds one Table per schema definition, stored at its id's slot and bound below root.
 */
#include "store/table_set.h"

namespace zenta::store {

TableSet::TableSet(const QString &root) : m_root(root) {
    for (const TableSchema &s : schemas())
        m_tables[size_t(s.id)] = std::make_unique<Table>(s.component, s.path, root);
}

} // namespace zenta::store
