#pragma once

#include "store/dbf_file.h"
#include "store/schema.h"

#include <QString>
#include <QStringList>

namespace zenta::store {

// What differs between a table file and its definition, one Slovak phrase
// each: the version byte, the fields (names, types, widths, in order), the
// number of rows and rows marked deleted where the table has fixed rows.
// Empty when the file has the table's shape.
QStringList shapeDifferences(const DbfFile &file, const TableSchema &schema);

// The message for a file that differs, naming it and what differs.
QString shapeMessage(const QString &path, const QStringList &differences);

} // namespace zenta::store
