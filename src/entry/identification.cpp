#include "entry/identification.h"

#include "common/numbers.h"
#include "store/schema.h"
#include "store/table.h"

namespace zenta::entry {

namespace col = store;

IdentificationResult checkIdentification(const IdentificationFields &f, store::Table &municipalities,
                                         const ReportFn &report) {
    IdentificationResult r;
    r.name = f.name;
    r.kc1 = f.kc1;
    bool found = false;
    bool areaCorrect = false;
    bool districtCorrect = false;

    // Every row is compared; a municipality listed twice is checked twice.
    for (municipalities.first(); !municipalities.eof(); municipalities.next()) {
        if (municipalities.text(store::obce::OBEC) != f.municipality)
            continue;
        r.name = municipalities.text(store::obce::NOBEC);
        found = true;
        qint64 sum = toInt(f.municipality);

        const QString area = municipalities.text(store::obce::OBVOD);
        if (f.area != area) {
            const QString text = QStringLiteral("Chybný kód Volebného obvodu alebo Obce (Volebný obvod = ") + f.area +
                                 QStringLiteral(" ,  Obec = ") + f.municipality + QStringLiteral("  ") + r.name +
                                 QStringLiteral(" )");
            report(text, text);
            r.focus = IdentificationFocus::Area;
        } else {
            sum += toInt(f.area);
            areaCorrect = true;
        }

        const int district = toInt(f.district.trimmed());
        const QString districts = municipalities.text(store::obce::P_OKRSKOV);
        const int districtCount = toInt(districts);
        if (districtCount < district || district <= 0) {
            const QString text = QStringLiteral("K02 : Chybný kód Volebného okrsku, zaz.= ") + f.district +
                                 QStringLiteral("   počet okrskov v obci: ") + districts;
            report(text, text);
            r.focus = IdentificationFocus::District;
            r.selectDistrict = true;
            r.stopped = true;
            return r;
        }
        sum += district;
        districtCorrect = true;
        r.kc1 = QString::number(sum);
    }

    if (!found) {
        const QString text = QStringLiteral("K01 : Chybný kód obce zaz.= ") + f.municipality;
        report(text, text);
        r.focus = IdentificationFocus::Municipality;
    }
    r.headerCorrect = found && areaCorrect && districtCorrect;
    return r;
}

QString normalizeDistrict(const QString &text) { return normalizeNumber(text, QStringLiteral("1")); }

LookupResult lookUpCouncilCandidates(const QString &area, const QString &current, store::Table &areas) {
    const QString wanted = area.trimmed();
    LookupResult r{current, {}};
    bool found = false;
    for (areas.first(); !areas.eof(); areas.next()) {
        if (areas.text(store::obvody::OBVOD) != wanted)
            continue;
        found = true;
        const QString count = areas.text(store::obvody::POCKAND);
        if (count.trimmed().isEmpty())
            found = false;  // a blank count counts as missing
        else
            r.text = count;
    }
    if (!found) {
        if (r.text != u"320")
            r.defaultMessage = kDefaultCouncilMessage;
        r.text = QStringLiteral("320");
    }
    return r;
}

LookupResult lookUpChairmanCandidates(const QString &area, const QString &current, store::Table &regions) {
    LookupResult r{current, {}};
    bool found = false;
    if (!area.isEmpty()) {
        const QString region = area.left(1);
        for (regions.first(); !regions.eof(); regions.next()) {
            if (regions.text(store::kraje::KRAJ) != region)
                continue;
            found = true;
            r.text = regions.text(store::kraje::POCKAND);  // taken even when blank
        }
    }
    if (!found) {
        if (r.text != u"32")
            r.defaultMessage = kDefaultChairmanMessage;
        r.text = QStringLiteral("32");
    }
    return r;
}

std::optional<QString> lookUpSeats(const QString &area, store::Table &areas) {
    std::optional<QString> seats;
    for (areas.first(); !areas.eof(); areas.next())
        if (areas.text(store::obvody::OBVOD) == area)
            seats = areas.text(store::obvody::P_ZVOLIT);
    return seats;
}

} // namespace zenta::entry
