#pragma once

#include <QString>

namespace zenta {

// The folder of the files delivered with the programs (the sample code
// lists, the report projects), found from the running executable: beside it
// in the build tree, in share/zenta of an installation. Empty when neither
// exists. Needs a QCoreApplication.
QString deliveredFolder();

// A delivered file or folder; empty when the delivered folder is not found.
QString deliveredPath(const QString &relative);

} // namespace zenta
