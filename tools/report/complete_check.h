#pragma once

#include <QString>
#include <functional>

namespace zenta::store {
class TableSet;
}

// The complete check of the record in the tables, for a program without a
// window: the Part I check with its look-ups, the Part II check, KČ3A-KČ3H,
// K07, KČ4 and K09 in protocol mode, then the verdict; stores KČ1, the
// municipality's name, KČ2 and KČ3A-KČ4 in the state table and rebuilds the
// error-protocol table. `notice` hears the texts of the look-ups that fall
// back to their defaults. Throws ConversionError like the window's check.
void completeCheckOnTables(zenta::store::TableSet &tables, const std::function<void(const QString &)> &notice);
