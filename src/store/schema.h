#pragma once

#include "store/dbf_file.h"

#include <QString>
#include <optional>
#include <vector>

namespace zenta::store {

enum class TableId {
    Kraje,        // Table1
    Obce,         // Table2
    Obvody,       // Table3
    Stav,         // stav
    VotesA,       // Table6
    VotesB,       // Table7
    VotesIV,      // Table8
    Zapisnica,    // table_zapisnica
    ChybProtokol, // tableChybProtokol
    PrintA,       // TIIIA
    PrintB,       // TIIIB
    PrintIV,      // TIV
};

// How many rows a table may hold.
enum class RowRule {
    Any,        // code lists and the error protocol
    AtMostOne,  // the state table and the record header: the first store creates the row
    Fixed,      // exactly fixedRows: the vote and print tables
};

struct TableSchema {
    TableId id;
    QString component;   // name of the table object
    QString path;        // program path as opened
    QString checkedPath; // name tested by the start-up check
    std::vector<FieldDef> fields;
    int fixedRows;       // rows delivered with the table; 0 for "any"
    RowRule rows;
};

// The twelve tables, defined once.
const std::vector<TableSchema> &schemas();
// The tables in the order in which the start-up check tests them.
const std::vector<TableId> &startupCheckOrder();
const TableSchema &schema(TableId id);

// Field positions used by the program.
namespace stav {
enum : int {
    VOL_OBV = 0, OBEC = 1, VOL_OKRSOK = 2, KC1 = 3, POC_OPR_OS = 4, VYD_OBAL = 5,
    ODOV_OBAL = 6, PL_HL_ZAST = 7, PL_HL_PRED = 8, KC2 = 9, NAZOV_OBCE = 10,
    KC3A = 11, KC3H = 18, KC4 = 19,
};
}
namespace kraje { enum : int { KRAJ = 0, POCKAND = 5 }; }
namespace obce { enum : int { OBVOD = 0, OBEC = 1, NOBEC = 2, P_OKRSKOV = 3 }; }
namespace obvody { enum : int { OBVOD = 0, P_ZVOLIT = 5, POCKAND = 7 }; }
namespace chyb { enum : int { CIS_CHYBY = 0, CHYB_OZNAM = 1 }; }

// The fixed layout of the vote tables: where the votes of a candidate lie.
struct VoteCell {
    TableId table;
    int row;    // 0-based
    int field;  // position of the vote field (1, 3, 5 or 7)
};
// Council candidates 1-320 lie in Table6 and Table7.
std::optional<VoteCell> councilCell(int candidate);
// Chairman candidates 1-32 lie in Table8.
std::optional<VoteCell> chairmanCell(int candidate);
// Candidate number shown in a candidate-number field ("41.").
int candidateAt(TableId table, int row, int pair);  // pair 0-3

} // namespace zenta::store
