/*
 * Checks the identification header (area, municipality, district) against the municipality rows,
 * computes KČ1, and looks up candidate counts and seats in the area and region lists. Each table
 * overload first copies the rows through the code-list readers, then hands them to the vector
 * overload. `checkIdentification` reports an area mismatch, K02 for a bad district and K01 for an
 * unknown municipality, and returns focus hints for the caller. K02 returns at once with `stopped`
 * set.
 */
#include "entry/identification.h"

#include "common/numbers.h"

namespace zenta::entry {

IdentificationResult checkIdentification(const IdentificationFields &f, store::Table &municipalities) {
    return checkIdentification(f, municipalityRows(municipalities, f.municipality));
}

IdentificationResult checkIdentification(const IdentificationFields &f,
                                         const std::vector<MunicipalityRow> &municipalities) {
    IdentificationResult r;
    r.name = f.name;
    r.kc1 = f.kc1;
    bool found = false;
    bool areaCorrect = false;
    bool districtCorrect = false;

    // Identification findings use the same text for the box and the memo line.
    const auto report = [&r](const char *code, const QString &text) {
        r.findings.push_back({QString::fromLatin1(code), text, text});
    };
    // Every row is compared; a municipality listed twice is checked twice.
    for (const MunicipalityRow &row : municipalities) {
        if (row.code != f.municipality)
            continue;
        // The name comes from the list even when the checks of this row fail.
        r.name = row.name;
        found = true;
        // KČ1 is municipality + area + district. The area is left out when it does not match.
        // Example: municipality 528, area 101 and district 3 give 632.
        qint64 sum = toInt(f.municipality);

        if (f.area != row.area) {
            const QString text = QStringLiteral("Chybný kód Volebného obvodu alebo Obce (Volebný obvod = ") + f.area +
                                 QStringLiteral(" ,  Obec = ") + f.municipality + QStringLiteral("  ") + r.name +
                                 QStringLiteral(" )");
            report("", text);
            // This focus is overwritten by District if the same row then fails K02.
            r.focus = IdentificationFocus::Area;
        } else {
            sum += toInt(f.area);
            areaCorrect = true;
        }

        // Only the district is trimmed; the municipality and area are used as typed.
        const int district = toInt(f.district.trimmed());
        const QString &districts = row.districts;
        const int districtCount = toInt(districts);
        // With "4" districts listed, district 5, 0 or a negative number gives K02.
        if (districtCount < district || district <= 0) {
            const QString text = QStringLiteral("K02 : Chybný kód Volebného okrsku, zaz.= ") + f.district +
                                 QStringLiteral("   počet okrskov v obci: ") + districts;
            report("K02", text);
            r.focus = IdentificationFocus::District;
            r.selectDistrict = true;
            r.stopped = true;
            // Leaving here skips any later duplicate rows and the final flag update, so
            // `headerCorrect` stays false in the result; `stopped` tells the caller to keep its
            // own flag.
            return r;
        }
        sum += district;
        districtCorrect = true;
        // KČ1 is set even after an area mismatch. Each further matching row overwrites it, so the
        // last row wins.
        r.kc1 = QString::number(sum);
    }

    // With no match, the name and KČ1 keep their input values.
    if (!found) {
        const QString text = QStringLiteral("K01 : Chybný kód obce zaz.= ") + f.municipality;
        report("K01", text);
        r.focus = IdentificationFocus::Municipality;
    }
    r.headerCorrect = found && areaCorrect && districtCorrect;
    return r;
}

QString normalizeDistrict(const QString &text) { return normalizeNumber(text, QStringLiteral("1")); }

LookupResult lookUpCouncilCandidates(const QString &area, const QString &current, const std::vector<AreaRow> &areas) {
    // Only this lookup trims the area; the chairman and seat lookups compare it as given.
    const QString wanted = area.trimmed();
    LookupResult r{current, {}};
    bool found = false;
    for (const AreaRow &row : areas) {
        if (row.area != wanted)
            continue;
        found = true;
        const QString &count = row.candidates;
        // A later blank duplicate clears `found` even after an earlier row set a count, and the
        // default then replaces that count.
        if (count.trimmed().isEmpty())
            found = false;  // a blank count counts as missing
        else
            r.text = count;
    }
    if (!found) {
        // The message is given only when the field does not already show the default, so a
        // repeated lookup stays quiet.
        if (r.text != u"320")
            r.defaultMessage = kDefaultCouncilMessage;
        r.text = QStringLiteral("320");
    }
    return r;
}

LookupResult lookUpChairmanCandidates(const QString &area, const QString &current,
                                      const std::vector<RegionRow> &regions) {
    LookupResult r{current, {}};
    bool found = false;
    if (!area.isEmpty()) {
        // The region code is the first character of the area code; an empty area skips the search.
        const QString region = area.left(1);
        for (const RegionRow &row : regions) {
            if (row.region != region)
                continue;
            found = true;
            // Unlike the council lookup, a blank count is taken here and stops the default. When
            // rows repeat, the last one wins.
            r.text = row.candidates;  // taken even when blank
        }
    }
    if (!found) {
        if (r.text != u"32")
            r.defaultMessage = kDefaultChairmanMessage;
        r.text = QStringLiteral("32");
    }
    return r;
}

std::optional<QString> lookUpSeats(const QString &area, const std::vector<AreaRow> &areas) {
    std::optional<QString> seats;
    // When the area is listed more than once, the seats of the last row win.
    for (const AreaRow &row : areas)
        if (row.area == area)
            seats = row.seats;
    return seats;
}

LookupResult lookUpCouncilCandidates(const QString &area, const QString &current, store::Table &areas) {
    return lookUpCouncilCandidates(area, current, areaRows(areas));
}

LookupResult lookUpChairmanCandidates(const QString &area, const QString &current, store::Table &regions) {
    return lookUpChairmanCandidates(area, current, regionRows(regions));
}

std::optional<QString> lookUpSeats(const QString &area, store::Table &areas) { return lookUpSeats(area, areaRows(areas)); }

} // namespace zenta::entry
