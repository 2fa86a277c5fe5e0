// Draws the picture of the busy window, resources/hourglass.jpg: an
// hourglass at the left of a white 400 x 110 field with a thin dark frame.
// The text of the busy window is drawn over the right part, so the
// hourglass stays left of x = 86.
//
// Not part of the build; to redraw the picture:
//   g++ -std=c++20 -fPIC tools/make_hourglass.cpp $(pkg-config --cflags --libs Qt6Gui) -ljpeg -o /tmp/mh
//   /tmp/mh resources/hourglass.jpg

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <jpeglib.h>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 110;

// The two bulbs of the glass between the caps, as one closed outline.
QPainterPath glassOutline(qreal cx, qreal top, qreal bottom, qreal halfWidth, qreal neck) {
    const qreal mid = (top + bottom) / 2;
    QPainterPath p;
    p.moveTo(cx - halfWidth, top);
    p.lineTo(cx + halfWidth, top);
    p.cubicTo(cx + halfWidth, mid - 12, cx + neck, mid - 5, cx + neck, mid);
    p.cubicTo(cx + neck, mid + 5, cx + halfWidth, mid + 12, cx + halfWidth, bottom);
    p.lineTo(cx - halfWidth, bottom);
    p.cubicTo(cx - halfWidth, mid + 12, cx - neck, mid + 5, cx - neck, mid);
    p.cubicTo(cx - neck, mid - 5, cx - halfWidth, mid - 12, cx - halfWidth, top);
    p.closeSubpath();
    return p;
}

QImage draw() {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // Frame
    painter.setPen(QPen(QColor(40, 40, 48), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(1, 1, kWidth - 2, kHeight - 2));

    const qreal cx = 44;
    const qreal capTop = 10, capHeight = 8;
    const qreal glassTop = capTop + capHeight, glassBottom = kHeight - 10 - capHeight;
    const qreal halfWidth = 22, neck = 2.5;
    const qreal mid = (glassTop + glassBottom) / 2;
    const QPainterPath glass = glassOutline(cx, glassTop, glassBottom, halfWidth, neck);

    // Glass with a faint blue tint
    QLinearGradient tint(cx - halfWidth, 0, cx + halfWidth, 0);
    tint.setColorAt(0, QColor(214, 228, 238));
    tint.setColorAt(0.35, QColor(248, 251, 253));
    tint.setColorAt(1, QColor(200, 216, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawPath(glass);

    // Sand: what is left above, the falling stream and the heap below
    const QColor sand(214, 170, 96);
    painter.save();
    painter.setClipPath(glass);
    painter.setBrush(sand);
    QPainterPath upper;
    upper.moveTo(cx - halfWidth, mid - 16);
    upper.quadTo(cx, mid - 20, cx + halfWidth, mid - 16);
    upper.lineTo(cx + halfWidth, mid);
    upper.lineTo(cx - halfWidth, mid);
    upper.closeSubpath();
    painter.drawPath(upper);
    painter.drawRect(QRectF(cx - 0.9, mid - 2, 1.8, glassBottom - mid - 10));
    QPainterPath heap;
    heap.moveTo(cx - halfWidth, glassBottom);
    heap.lineTo(cx - halfWidth, glassBottom - 6);
    heap.quadTo(cx, glassBottom - 26, cx + halfWidth, glassBottom - 6);
    heap.lineTo(cx + halfWidth, glassBottom);
    heap.closeSubpath();
    painter.drawPath(heap);
    painter.restore();

    // Outline and a highlight of the glass
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(96, 112, 128), 1.4));
    painter.drawPath(glass);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(cx - halfWidth + 6, glassTop + 6), QPointF(cx - halfWidth + 8, mid - 14));

    // Wooden caps and the three posts between them
    QLinearGradient wood(0, 0, 0, capHeight);
    wood.setColorAt(0, QColor(150, 92, 48));
    wood.setColorAt(1, QColor(96, 56, 26));
    painter.setPen(QPen(QColor(70, 40, 18), 1));
    for (qreal y : {capTop, glassBottom}) {
        painter.save();
        painter.translate(0, y);
        painter.setBrush(wood);
        painter.drawRoundedRect(QRectF(cx - halfWidth - 8, 0, 2 * halfWidth + 16, capHeight), 3, 3);
        painter.restore();
    }
    painter.setBrush(QColor(120, 72, 36));
    for (qreal x : {cx - halfWidth - 5, cx + halfWidth + 2})
        painter.drawRoundedRect(QRectF(x, glassTop, 3, glassBottom - glassTop), 1.5, 1.5);

    painter.end();
    return image;
}

bool writeJpeg(const QImage &image, const char *path) {
    std::FILE *file = std::fopen(path, "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<uchar *>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    if (!writeJpeg(draw(), argv[1])) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
