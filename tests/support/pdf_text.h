#pragma once

#include <QString>

namespace zenta::test {

// Text of a PDF as `pdftotext -layout` reads it; one page, or all with 0.
QString pdfText(const QString &pdf, int page = 0);
// Number of pages, from `pdfinfo`.
int pdfPageCount(const QString &pdf);

} // namespace zenta::test
