#pragma once

#include <QImage>
#include <QString>

namespace zenta::test {

// One page of a PDF as a greyscale picture, rasterised by pdftoppm.
QImage pdfPageImage(const QString &pdf, int page, int dpi);

// Share of pixels (0..1) whose grey differs by more than `threshold` out of
// 255; 1 when the sizes differ.
double pixelDifference(const QImage &a, const QImage &b, int threshold = 96);

} // namespace zenta::test
