#pragma once

#include "report/data.h"

namespace zenta::store {
class Table;
}

namespace zenta::report {

// The tables the report projects read, by their data connections.
struct ReportTables {
    const store::Table &stav;             // RepDataConnection1
    const store::Table &zapisnica;        // RepDataConnection2
    const store::Table &printA;           // RepDataConnection3 (TIIIA)
    const store::Table &printB;           // RepDataConnection4 (TIIIB)
    const store::Table &printIV;          // RepDataConnection5 (TIV)
    const store::Table &errorProtocol;    // RepDataConnection6
};

// The six data connections of the program over its tables.
class StoreDataSet {
public:
    explicit StoreDataSet(const ReportTables &tables);
    const DataSet &data() const { return m_data; }
    StoreDataSet(const StoreDataSet &) = delete;
    StoreDataSet &operator=(const StoreDataSet &) = delete;

private:
    TableConnection m_connections[6];
    DataSet m_data;
};

} // namespace zenta::report
