/*
 * Keeps references to the three print tables owned by the main window and opens them in the order
 * A, B, IV when asked.
 */
#include "app/print_tables.h"

#include "store/schema.h"

namespace zenta {

PrintTables::PrintTables(store::Table &a, store::Table &b, store::Table &iv, QObject *parent)
    : QObject(parent), TIIIA(a), TIIIB(b), TIV(iv) {
    setObjectName(QStringLiteral("DataModule1"));
}

void PrintTables::open() {
    TIIIA.open();
    TIIIB.open();
    TIV.open();
}

} // namespace zenta
