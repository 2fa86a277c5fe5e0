/*
 * Wraps the six report tables in TableConnection objects and registers them in the data set as
 * RepDataConnection1 to RepDataConnection6, in ReportTables order.
 */
#include "report/store_data.h"

namespace zenta::report {

StoreDataSet::StoreDataSet(const ReportTables &t)
    : m_connections{TableConnection(t.stav),   TableConnection(t.zapisnica), TableConnection(t.printA),
                    TableConnection(t.printB), TableConnection(t.printIV),   TableConnection(t.errorProtocol)} {
    for (int i = 0; i < 6; ++i)
        m_data.add(QStringLiteral("RepDataConnection%1").arg(i + 1), m_connections[i]);
}

} // namespace zenta::report
