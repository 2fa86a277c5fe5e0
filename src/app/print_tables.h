#pragma once

#include "store/table.h"

#include <QObject>
#include <QString>

namespace zenta {

// Holder of the print tables (DataModule1): TIIIA, TIIIB and TIV, opened
// when it is created after the main window.
class PrintTables : public QObject {
    Q_OBJECT
public:
    // The tables are the main window's, so that the print and the holder
    // share one copy of each.
    PrintTables(store::Table &a, store::Table &b, store::Table &iv, QObject *parent = nullptr);
    void open();

    store::Table &TIIIA;
    store::Table &TIIIB;
    store::Table &TIV;
};

} // namespace zenta
