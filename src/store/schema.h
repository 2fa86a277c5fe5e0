#pragma once

#include "store/dbf_file.h"

#include <QString>
#include <array>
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

// Field positions used by the program, pinned to the field names by a test.
namespace stav {
enum : int {
    VOL_OBV = 0, OBEC = 1, VOL_OKRSOK = 2, KC1 = 3, POC_OPR_OS = 4, VYD_OBAL = 5,
    ODOV_OBAL = 6, PL_HL_ZAST = 7, PL_HL_PRED = 8, KC2 = 9, NAZOV_OBCE = 10,
    KC3A = 11, KC3B = 12, KC3C = 13, KC3D = 14, KC3E = 15, KC3F = 16, KC3G = 17, KC3H = 18, KC4 = 19,
};
inline constexpr int kFieldCount = 20;
// The fields each store writes: the identification, the five counts with
// KČ2, the check numbers of III.A, III.B and IV.
inline constexpr std::array<int, 5> kPartI = {VOL_OBV, OBEC, VOL_OKRSOK, KC1, NAZOV_OBCE};
inline constexpr std::array<int, 6> kPartII = {POC_OPR_OS, VYD_OBAL, ODOV_OBAL, PL_HL_ZAST, PL_HL_PRED, KC2};
inline constexpr std::array<int, 11> kPartsIandII = {VOL_OBV,   OBEC,      VOL_OKRSOK, KC1,        NAZOV_OBCE, POC_OPR_OS,
                                                    VYD_OBAL,  ODOV_OBAL, PL_HL_ZAST, PL_HL_PRED, KC2};
inline constexpr std::array<int, 5> kCounts = {POC_OPR_OS, VYD_OBAL, ODOV_OBAL, PL_HL_ZAST, PL_HL_PRED};
inline constexpr std::array<int, 4> kChecksIIIA = {KC3A, KC3B, KC3C, KC3D};
inline constexpr std::array<int, 4> kChecksIIIB = {KC3E, KC3F, KC3G, KC3H};
inline constexpr std::array<int, 1> kChecksIV = {KC4};
} // namespace stav
namespace kraje { enum : int { KRAJ = 0, POCKAND = 5 }; }
namespace obce { enum : int { OBVOD = 0, OBEC = 1, NOBEC = 2, P_OKRSKOV = 3 }; }
namespace obvody { enum : int { OBVOD = 0, P_ZVOLIT = 5, POCKAND = 7 }; }
namespace chyb { enum : int { CIS_CHYBY = 0, CHYB_OZNAM = 1 }; }

// The vote fields of a vote table (POCET_HL1 ... POCET_HL4); the candidate
// number of each stands just before it.
inline constexpr std::array<int, 4> kVoteFields = {1, 3, 5, 7};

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
