/*
 * Checks a dBase file against its TableSchema: the version byte, the field list by position, the
 * row count by the schema's row rule and, for rule-bound tables, deleted marks. Each difference
 * becomes one Slovak phrase, and an empty list means the shapes match. shapeMessage then joins
 * those phrases, separated by "; ", into a single message that names the file.
 */
#include "store/table_shape.h"

#include <algorithm>

namespace zenta::store {
namespace {

// Name, type letter and width, for example name "POCET", type 'N', width 5 gives "POCET N(5)".
QString describe(const FieldDef &field) {
    return QStringLiteral("%1 %2(%3)").arg(field.name, QChar(char(field.type))).arg(field.width);
}

// Names match whatever their case; type and width must be equal.
bool sameField(const FieldDef &a, const FieldDef &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0 && a.type == b.type && a.width == b.width;
}

} // namespace

QStringList shapeDifferences(const DbfFile &file, const TableSchema &schema) {
    QStringList found;
    // The version is shown as two hex digits, zero-padded.
    if (file.version() != kDbaseVersion)
        found << QStringLiteral("neznáma verzia tabuľky dBase (0x%1, program pozná 0x%2)")
                     .arg(file.version(), 2, 16, QLatin1Char('0'))
                     .arg(kDbaseVersion, 2, 16, QLatin1Char('0'));

    const std::vector<FieldDef> &fields = file.fields();
    const size_t common = std::min(fields.size(), schema.fields.size());
    // Only the first differing position is reported, since a missing or extra field shifts every
    // later one; for example 5 file fields against 6, with the first 5 matching, give no phrase
    // here but one from the count check below.
    for (size_t i = 0; i < common; ++i) {
        if (!sameField(fields[i], schema.fields[i])) {
            found << QStringLiteral("pole č. %1 je %2, má byť %3")
                         .arg(i + 1)
                         .arg(describe(fields[i]), describe(schema.fields[i]));
            break;
        }
    }
    if (fields.size() != schema.fields.size())
        found << QStringLiteral("počet polí je %1, má byť %2").arg(fields.size()).arg(schema.fields.size());

    switch (schema.rows) {
    case RowRule::Any:
        break;
    case RowRule::AtMostOne:
        if (file.rowCount() > 1)
            found << QStringLiteral("počet riadkov je %1, môže byť najviac 1").arg(file.rowCount());
        break;
    case RowRule::Fixed:
        if (file.rowCount() != schema.fixedRows)
            found << QStringLiteral("počet riadkov je %1, má byť %2").arg(file.rowCount()).arg(schema.fixedRows);
        break;
    }
    // A table with free rows may carry deleted records; tables bound to one or a fixed number of
    // rows may not.
    if (schema.rows != RowRule::Any) {
        const int deleted = file.firstDeletedRecord();
        if (deleted >= 0)
            found << QStringLiteral("záznam č. %1 je označený ako zmazaný").arg(deleted + 1);
    }
    return found;
}

QString shapeMessage(const QString &path, const QStringList &differences) {
    return QStringLiteral("Súbor %1 nemá tvar, aký program očakáva: %2.")
        .arg(path, differences.join(QStringLiteral("; ")));
}

} // namespace zenta::store
