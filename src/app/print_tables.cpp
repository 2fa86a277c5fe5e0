#include "app/print_tables.h"

#include "store/schema.h"

namespace zenta {

PrintTables::PrintTables(const QString &root, QObject *parent)
    : QObject(parent),
      TIIIA(QStringLiteral("TIIIA"), store::schema(store::TableId::PrintA).path, root),
      TIIIB(QStringLiteral("TIIIB"), store::schema(store::TableId::PrintB).path, root),
      TIV(QStringLiteral("TIV"), store::schema(store::TableId::PrintIV).path, root) {
    setObjectName(QStringLiteral("DataModule1"));
}

void PrintTables::open() {
    TIIIA.open();
    TIIIB.open();
    TIV.open();
}

} // namespace zenta
