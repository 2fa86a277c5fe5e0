#pragma once

#include "report/project.h"

#include <QString>

namespace zenta::report {

// The error-protocol project held inside the program. Its name on disk
// would be "reporty\chybovy_protokol.zrp"; the program always prints from
// its own copy, so a stray or outdated file there changes nothing.
inline const QString kErrorProtocolFile = QStringLiteral("reporty\\chybovy_protokol.zrp");
const Project &errorProtocolProject();

// Settings of the engine (RepSystem1).
namespace settings {
inline const QString kOutputOptionsTitle = QStringLiteral("Output Options");
inline const QString kStatusTitle = QStringLiteral("Report Status");
inline const QString kGeneratingPage = QStringLiteral("Generating page %p");
inline const QString kPrintingPage = QStringLiteral("Printing page %p");
inline const QString kPreviewTitle = QStringLiteral("Report Preview");
inline const QString kPrintJob = QStringLiteral("ZENTA Report");
inline constexpr double kPreviewZoom = 0.75;
inline constexpr int kPrinterScalePercent = 100;
} // namespace settings

// A status text with its page number.
QString pageStatus(const QString &format, int page);

} // namespace zenta::report
