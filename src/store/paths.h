#pragma once

#include <QString>

namespace zenta::store {

// Resolves a program path such as "data\KRAJE05.DBF" below `root`: the
// separators may be backslashes, and each part is matched without regard to
// case against what exists. A part that does not exist keeps its spelling.
QString resolvePath(const QString &root, const QString &relative);

// Whether the file named by a program path exists below `root`.
bool fileExists(const QString &root, const QString &relative);

} // namespace zenta::store
