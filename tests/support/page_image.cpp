/*
 * Turns PDF pages into greyscale pictures with the external pdftoppm and scores two such pictures
 * pixel by pixel, for tests that compare rendered output with a reference.
 */
#include "support/page_image.h"

#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>

namespace zenta::test {

QImage pdfPageImage(const QString &pdf, int page, int dpi) {
    // Because of -singlefile, pdftoppm writes page.png into this folder; the folder goes away when
    // the function returns, after the image is loaded.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-singlefile"), pdf, prefix});
    // A timeout or a failing exit gives a null image, which pixelDifference scores as 1.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

double pixelDifference(const QImage &a, const QImage &b, int threshold) {
    if (a.isNull() || b.isNull() || a.size() != b.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y);
        const uchar *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(int(ra[x]) - int(rb[x])) > threshold)
                ++differing;
    }
    // Example: two 100x100 images with 250 pixels differing by more than the threshold give 250 /
    // 10000 = 0.025.
    return double(differing) / (double(a.width()) * a.height());
}

} // namespace zenta::test
