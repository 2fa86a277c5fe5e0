/*
 * Defines the layout of every table file once. build() gives each table its object name, program
 * path, the path the start-up check tests, its fields, its delivered row count and its row rule,
 * and schemas() keeps that list for the process. schema() indexes the list by the TableId value,
 * so build() must push the tables in enum order, as it does now. The remaining functions map
 * candidate numbers onto the fixed cells of the vote tables and back.
 */
#include "store/schema.h"

namespace zenta::store {
namespace {

// Shorthand for a Character field; the name is read as Latin-1, so it must be plain ASCII.
FieldDef c(const char *name, int width) { return {QString::fromLatin1(name), FieldType::Character, width}; }

// Four candidate-number/vote pairs followed by the Logical PALATNE flag, nine fields in all, which
// puts the vote fields at positions 1, 3, 5 and 7 as kVoteFields expects.
std::vector<FieldDef> voteFields() {
    return {c("CISLO_K1", 4), c("POCET_HL1", 6), c("CISLO_K2", 4), c("POCET_HL2", 6),
            c("CISLO_K3", 4), c("POCET_HL3", 6), c("CISLO_K4", 4), c("POCET_HL4", 6),
            {QStringLiteral("PALATNE"), FieldType::Logical, 1}};
}

// The print tables carry the same layout as the vote tables they mirror.
std::vector<FieldDef> printFields() {
    // The same eight pair fields as voteFields(), without the PALATNE flag.
    return {c("CISLO_K1", 4), c("POCET_HL1", 6), c("CISLO_K2", 4), c("POCET_HL2", 6),
            c("CISLO_K3", 4), c("POCET_HL3", 6), c("CISLO_K4", 4), c("POCET_HL4", 6)};
}

// Seven fields, then CLEN01 to CLEN12, then six more: 25 fields in all.
std::vector<FieldDef> zapisnicaFields() {
    std::vector<FieldDef> f = {c("DAT_KON", 32),    c("CAS_ZACIAT", 32), c("CAS_UKONCE", 32),
                               c("C_POC_CLEN", 2),  c("PRIT_CLENY", 2),  c("DALEJ_BOLI", 250),
                               c("PRED_VOL_K", 64)};
    // A width of 2 with '0' fill makes 1 into "01", giving CLEN01 … CLEN12.
    for (int i = 1; i <= 12; ++i)
        f.push_back({QStringLiteral("CLEN%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Character, 64});
    for (const FieldDef &d : {c("ZAPISOVATE", 64), c("ZAP_ODMIET", 250), c("DOVOD_ODM", 250),
                              c("DAT_HOD_PO", 64), c("OKOLNOSTI", 250), c("POC_STRAN", 2)})
        f.push_back(d);
    return f;
}

std::vector<TableSchema> build() {
    std::vector<TableSchema> s;
    // The path and checkedPath of several tables differ only in case. Both go through resolvePath,
    // which matches parts without regard to case, so they reach the same existing file.
    s.push_back({TableId::Kraje, QStringLiteral("Table1"), QStringLiteral("data\\kraje05.dbf"),
                 QStringLiteral("data\\KRAJE05.DBF"),
                 {c("KRAJ", 1), c("NKRAJ", 30), c("NKRAJ_D", 35), c("NKRAJ_V", 30), c("POCOBVOD", 2),
                  c("POCKAND", 2), c("TCK", 15)},
                 0, RowRule::Any});
    s.push_back({TableId::Obce, QStringLiteral("Table2"), QStringLiteral("data\\obce05.dbf"),
                 QStringLiteral("data\\OBCE05.DBF"),
                 {c("OBVOD", 3), c("OBEC", 6), c("NOBEC", 50), c("P_OKRSKOV", 3), c("TCK", 15)},
                 0, RowRule::Any});
    s.push_back({TableId::Obvody, QStringLiteral("Table3"), QStringLiteral("data\\obvody05.dbf"),
                 QStringLiteral("data\\OBVODY05.DBF"),
                 {c("OBVOD", 3), c("KRAJ", 1), c("NOBVOD", 30), c("NOBVOD_D", 36), c("NOBVOD_V", 36),
                  c("P_ZVOLIT", 2), c("P_OKRSKOV", 3), c("POCKAND", 3), c("TCK", 15)},
                 0, RowRule::Any});
    // Twenty fields in this order, matching stav::kFieldCount and the stav field positions. One
    // row is delivered, and the rule allows at most one.
    s.push_back({TableId::Stav, QStringLiteral("stav"), QStringLiteral("data\\sumtab00.dbf"),
                 QStringLiteral("data\\sumtab00.DBF"),
                 {c("VOL_OBV", 3), c("OBEC", 6), c("VOL_OKRSOK", 3), c("KC1", 10), c("POC_OPR_OS", 6),
                  c("VYD_OBAL", 6), c("ODOV_OBAL", 6), c("PL_HL_ZAST", 6), c("PL_HL_PRED", 6),
                  c("KC2", 10), c("NAZOV_OBCE", 64), c("KC3A", 15), c("KC3B", 15), c("KC3C", 15),
                  c("KC3D", 15), c("KC3E", 15), c("KC3F", 15), c("KC3G", 15), c("KC3H", 15),
                  c("KC4", 15)},
                 1, RowRule::AtMostOne});
    // 40 fixed rows of four pairs hold 160 council candidates per table; VotesIV below has 8 rows
    // × 4 = 32 chairman candidates.
    s.push_back({TableId::VotesA, QStringLiteral("Table6"), QStringLiteral("data\\sumtab01.dbf"),
                 QStringLiteral("data\\sumtab01.DBF"), voteFields(), 40, RowRule::Fixed});
    s.push_back({TableId::VotesB, QStringLiteral("Table7"), QStringLiteral("data\\sumtab02.dbf"),
                 QStringLiteral("data\\sumtab02.DBF"), voteFields(), 40, RowRule::Fixed});
    s.push_back({TableId::VotesIV, QStringLiteral("Table8"), QStringLiteral("data\\sumtab03.dbf"),
                 QStringLiteral("data\\sumtab03.DBF"), voteFields(), 8, RowRule::Fixed});
    s.push_back({TableId::Zapisnica, QStringLiteral("table_zapisnica"), QStringLiteral("data\\zapisnica.dbf"),
                 QStringLiteral("data\\zapisnica.dbf"), zapisnicaFields(), 1, RowRule::AtMostOne});
    s.push_back({TableId::ChybProtokol, QStringLiteral("tableChybProtokol"),
                 QStringLiteral("data\\chybovy_protokol.dbf"), QStringLiteral("data\\chybovy_protokol.dbf"),
                 {c("CIS_CHYBY", 5), c("CHYB_OZNAM", 254)}, 0, RowRule::Any});
    s.push_back({TableId::PrintA, QStringLiteral("TIIIA"), QStringLiteral("data\\IIIA.dbf"),
                 QStringLiteral("data\\IIIA.dbf"), printFields(), 40, RowRule::Fixed});
    s.push_back({TableId::PrintB, QStringLiteral("TIIIB"), QStringLiteral("data\\IIIB.dbf"),
                 QStringLiteral("data\\IIIB.dbf"), printFields(), 40, RowRule::Fixed});
    s.push_back({TableId::PrintIV, QStringLiteral("TIV"), QStringLiteral("data\\IV.dbf"),
                 QStringLiteral("data\\IV.dbf"), printFields(), 8, RowRule::Fixed});
    return s;
}

} // namespace

// Built on the first call and shared afterwards; C++ makes the initialisation of the static run
// once.
const std::vector<TableSchema> &schemas() {
    static const std::vector<TableSchema> all = build();
    return all;
}

// This order differs from TableId order: the print tables come first. Start-up messages follow
// this order.
const std::vector<TableId> &startupCheckOrder() {
    static const std::vector<TableId> order = {
        TableId::PrintA, TableId::PrintB, TableId::PrintIV, TableId::Zapisnica, TableId::ChybProtokol,
        TableId::Kraje,  TableId::Obce,   TableId::Obvody,  TableId::Stav,      TableId::VotesA,
        TableId::VotesB, TableId::VotesIV,
    };
    return order;
}

// No range check: any id outside the enum would index past the list.
const TableSchema &schema(TableId id) { return schemas()[static_cast<size_t>(id)]; }

// Example: candidate 201 gives VotesB and n = 41, so pair = 40 / 40 = 1, row = 41 − 40 − 1 = 0 and
// field = 2·1 + 1 = 3. Candidate 160 gives VotesA at row 39, field 7.
std::optional<VoteCell> councilCell(int candidate) {
    if (candidate < 1 || candidate > 320)
        return std::nullopt;
    const TableId table = candidate <= 160 ? TableId::VotesA : TableId::VotesB;
    const int n = candidate <= 160 ? candidate : candidate - 160;
    const int pair = (n - 1) / 40;
    return VoteCell{table, n - 40 * pair - 1, 2 * pair + 1};
}

// Example: candidate 17 gives pair = 16 / 8 = 2, row = 17 − 16 − 1 = 0 and field 5.
std::optional<VoteCell> chairmanCell(int candidate) {
    if (candidate < 1 || candidate > 32)
        return std::nullopt;
    const int pair = (candidate - 1) / 8;
    return VoteCell{TableId::VotesIV, candidate - 8 * pair - 1, 2 * pair + 1};
}

// Inverse of councilCell and chairmanCell, where pair is the 0-based pair index rather than the
// field position. Example: VotesB, row 0, pair 1 gives 160 + 1 + 40 = 201. Tables without votes
// give 0.
int candidateAt(TableId table, int row, int pair) {
    switch (table) {
    case TableId::VotesA:
        return row + 1 + 40 * pair;
    case TableId::VotesB:
        return 160 + row + 1 + 40 * pair;
    case TableId::VotesIV:
        return row + 1 + 8 * pair;
    default:
        return 0;
    }
}

} // namespace zenta::store
