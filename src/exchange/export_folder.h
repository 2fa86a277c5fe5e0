#pragma once

#include <QString>

namespace zenta::exchange {

// The folder the export offers first: the first writable removable medium
// mounted under /media or /run/media (what a diskette drive was), otherwise
// `exporty` of the working directory.
QString offeredExportFolder(const QString &workdir);

} // namespace zenta::exchange
