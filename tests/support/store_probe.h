#pragma once

#include "store/schema.h"

#include <QString>

namespace zenta::test {

// The program's tables as our own store reads them at this moment, to see
// when the running program has written something; the verdict on what it
// wrote is left to the independent reader. A file caught half-written
// reads as nothing.

// Text of one field of one row; empty when the file cannot be read now.
QString storedText(const QString &root, store::TableId id, int row, int field);
// Number of rows; -1 when the file cannot be read now.
int storedRowCount(const QString &root, store::TableId id);

} // namespace zenta::test
