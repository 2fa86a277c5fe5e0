#pragma once

#include <QString>
#include <vector>

namespace zenta::store {
class Table;
}

// The rows of the three code lists that the Part I check and the candidate
// look-ups read, as plain values: a caller without widgets (or one that has
// already read the tables) runs the checks on these.
namespace zenta::entry {

struct MunicipalityRow {  // obce05
    QString area;       // OBVOD
    QString code;       // OBEC
    QString name;       // NOBEC
    QString districts;  // P_OKRSKOV
};

struct AreaRow {  // obvody05
    QString area;        // OBVOD
    QString seats;       // P_ZVOLIT
    QString candidates;  // POCKAND
};

struct RegionRow {  // kraje05
    QString region;      // KRAJ
    QString candidates;  // POCKAND
};

struct CodeListRows {
    std::vector<MunicipalityRow> municipalities;  // only the rows of the typed code
    std::vector<AreaRow> areas;
    std::vector<RegionRow> regions;
};

// Every row whose OBEC is exactly `code`, in table order. The municipality
// list is the large one, so only the matches are kept.
std::vector<MunicipalityRow> municipalityRows(store::Table &municipalities, const QString &code);
std::vector<AreaRow> areaRows(store::Table &areas);
std::vector<RegionRow> regionRows(store::Table &regions);

} // namespace zenta::entry
