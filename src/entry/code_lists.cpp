/*
 * Copies the rows of the municipality, area and region code-list tables into plain value rows.
 * Each function walks its table with first/eof/next, which moves that table's cursor to the end.
 * Only municipality rows are filtered; area and region rows are all copied, in table order.
 */
#include "entry/code_lists.h"

#include "store/schema.h"
#include "store/table.h"

namespace zenta::entry {

std::vector<MunicipalityRow> municipalityRows(store::Table &municipalities, const QString &code) {
    std::vector<MunicipalityRow> rows;
    for (municipalities.first(); !municipalities.eof(); municipalities.next()) {
        // The comparison is on exact text with no trimming, so a code typed with blanks matches no
        // row.
        if (municipalities.text(store::obce::OBEC) != code)
            continue;
        rows.push_back({municipalities.text(store::obce::OBVOD), municipalities.text(store::obce::OBEC),
                        municipalities.text(store::obce::NOBEC), municipalities.text(store::obce::P_OKRSKOV)});
    }
    return rows;
}

std::vector<AreaRow> areaRows(store::Table &areas) {
    std::vector<AreaRow> rows;
    for (areas.first(); !areas.eof(); areas.next())
        rows.push_back({areas.text(store::obvody::OBVOD), areas.text(store::obvody::P_ZVOLIT),
                        areas.text(store::obvody::POCKAND)});
    return rows;
}

std::vector<RegionRow> regionRows(store::Table &regions) {
    std::vector<RegionRow> rows;
    for (regions.first(); !regions.eof(); regions.next())
        rows.push_back({regions.text(store::kraje::KRAJ), regions.text(store::kraje::POCKAND)});
    return rows;
}

} // namespace zenta::entry
