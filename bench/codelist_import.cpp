// Whole-process driver of the code-list import for the benchmark against
// GDAL's ogr2ogr: replaces the municipality list of a working directory with
// a text file, read and checked whole and made durable, as the program's
// import does.
//
//     codelist_import WORKDIR OBCE05.TXT

#include "common/errors.h"
#include "exchange/codelist_import.h"
#include "store/schema.h"
#include "store/table.h"

#include <cstdio>

using namespace zenta;

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: codelist_import WORKDIR OBCE05.TXT\n");
        return 2;
    }
    try {
        const store::TableSchema &obce = store::schema(store::TableId::Obce);
        store::Table table(obce.component, obce.path, QString::fromLocal8Bit(argv[1]));
        table.open();
        const exchange::CodelistImportResult result =
            exchange::importCodelist(table, QString::fromLocal8Bit(argv[2]), exchange::obce05Import());
        if (result.badLine) {
            std::fprintf(stderr, "%s\n",
                         exchange::cellCountMessage(qsizetype(result.badLine->cells.size())).toUtf8().constData());
            return 1;
        }
        std::printf("%d\n", result.rows);
    } catch (const ActionError &error) {
        std::fprintf(stderr, "%s\n", error.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
