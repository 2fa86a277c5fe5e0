// The JPEG decoder of the busy window's picture.

#include "app/jpeg_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using zenta::decodeJpeg;

namespace {

// Reads the hourglass picture from the source tree; if the file cannot be opened it returns an
// empty array, which the callers' isEmpty or size checks turn into a failed test instead of a
// decode of nothing.
QByteArray deliveredPicture() {
    QFile file(QStringLiteral(ZENTA_SOURCE_DIR "/resources/hourglass.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A JPEG written by Qt's own encoder, for comparing the two decoders.
QByteArray encodeWithQt(const QImage &image) {
    QByteArray bytes;
    // The writer encodes into memory through this buffer, so no temporary file is needed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    // A failed write returns an empty array, which agreesWithQtsDecoder rejects with its isEmpty
    // check.
    if (!writer.write(image))
        return {};
    return bytes;
}

// Builds a gradient in RGB32 and then converts it to the asked format. Red rises from 0 at the
// left column to 255 at the right, green does the same from top to bottom, and blue stays 128.
// qMax(1, ...) keeps a one-pixel side from dividing by zero. For width 37, x 36 gives 36*255/36 =
// 255 and x 18 gives 4590/36 = 127.
QImage pattern(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1), 128));
    return image.convertToFormat(format);
}

// Returns the largest difference of any single channel over all pixels. b is read at a's
// coordinates, so it must be at least as large as a.
int largestDifference(const QImage &a, const QImage &b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

class TestJpeg : public QObject {
    Q_OBJECT

private slots:
    void deliveredPictureDecodes();
    void agreesWithQtsDecoder_data();
    void agreesWithQtsDecoder();
    void damagedDataGivesNullImage_data();
    void damagedDataGivesNullImage();
};

void TestJpeg::deliveredPictureDecodes() {
    const QByteArray data = deliveredPicture();
    QVERIFY(!data.isEmpty());
    const QImage image = decodeJpeg(data);
    QVERIFY(!image.isNull());
    // Size checks come first, so the fixed coordinates below lie inside the picture.
    QCOMPARE(image.size(), QSize(400, 110));
    // A thin dark frame around a white field, the hourglass at the left.
    QVERIFY(qGray(image.pixel(1, 55)) < 90);
    QVERIFY(qGray(image.pixel(398, 55)) < 90);
    QVERIFY(qGray(image.pixel(200, 1)) < 90);
    QVERIFY(qGray(image.pixel(250, 55)) > 240);
    // Counts pixels darker than 200 in the left strip, x 5..85 and y 5..104, which is 8100 pixels.
    // More than 1000 shows the drawing is there without pinning shapes that decoder rounding could
    // shift.
    int drawn = 0;
    for (int y = 5; y < 105; ++y)
        for (int x = 5; x < 86; ++x)
            drawn += qGray(image.pixel(x, y)) < 200;
    QVERIFY2(drawn > 1000, "the hourglass is drawn at the left");
    // Every pixel of the right field must be near white, so any stray block or colour left by a
    // wrong decode fails here.
    for (int y = 5; y < 105; ++y)
        for (int x = 90; x < 395; ++x)
            QVERIFY2(qGray(image.pixel(x, y)) > 230, "the text area stays white");
}

void TestJpeg::agreesWithQtsDecoder_data() {
    QTest::addColumn<QImage>("source");
    // Odd widths leave padding at the end of each scan line.
    QTest::newRow("colour, 400 x 110") << pattern(400, 110, QImage::Format_RGB32);
    QTest::newRow("colour, odd width 37 x 5") << pattern(37, 5, QImage::Format_RGB32);
    QTest::newRow("grey, odd width 41 x 9") << pattern(41, 9, QImage::Format_Grayscale8);
    QTest::newRow("one pixel") << pattern(1, 1, QImage::Format_RGB32);
}

void TestJpeg::agreesWithQtsDecoder() {
    QFETCH(QImage, source);
    // Without Qt's plug-in there is neither an encoder nor a reference decoder, so the row is
    // skipped instead of failed.
    if (!QImageWriter::supportedImageFormats().contains("jpeg"))
        QSKIP("Qt has no JPEG plug-in here");
    const QByteArray bytes = encodeWithQt(source);
    QVERIFY(!bytes.isEmpty());
    // Qt's decode of the same bytes is the reference. largestDifference reads through pixel(), so
    // RGB888 here and the decoder's own format need not match.
    QImage reference = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB888);
    QVERIFY(!reference.isNull());

    const QImage decoded = decodeJpeg(bytes);
    QVERIFY(!decoded.isNull());
    QCOMPARE(decoded.size(), source.size());
    // Both decoders may round colour conversion a little differently.
    QVERIFY2(largestDifference(decoded, reference) <= 3, "same pixels as Qt's decoder");
}

void TestJpeg::damagedDataGivesNullImage_data() {
    const QByteArray good = deliveredPicture();
    // More than 1000 bytes keeps the 120-byte cut and the cut 40 bytes short of the end both
    // inside the file, and both shorter than the whole.
    QVERIFY(good.size() > 1000);
    // A fixed seed gives the same noise on every run, so a failing row can be reproduced.
    QByteArray noise(4096, '\0');
    QRandomGenerator random(20051119);
    for (char &c : noise)
        c = static_cast<char>(random.bounded(256));
    QByteArray noiseAfterStart = noise;
    // Starts the noise with the JPEG start-of-image marker, so the decoder gets past that first
    // check and must reject the noise further on.
    noiseAfterStart[0] = char(0xFF);
    noiseAfterStart[1] = char(0xD8);
    QByteArray badHeader = good;
    // Bytes 2..39 all become 0xFF. This keeps the start marker but destroys the segments after it.
    for (int i = 2; i < 40; ++i)  // the first segments, overwritten
        badHeader[i] = char(0xFF);

    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("start-of-image marker only") << good.left(2);
    QTest::newRow("cut inside the header") << good.left(120);
    QTest::newRow("cut in the middle of the picture") << good.left(good.size() / 2);
    QTest::newRow("last bytes missing") << good.left(good.size() - 40);
    QTest::newRow("random bytes") << noise;
    QTest::newRow("random bytes after a start-of-image marker") << noiseAfterStart;
    QTest::newRow("header overwritten") << badHeader;
    QTest::newRow("text") << QByteArray("Pracujem...");
}

void TestJpeg::damagedDataGivesNullImage() {
    QFETCH(QByteArray, data);
    // A null image is the decoder's only failure signal that these rows check.
    QVERIFY(decodeJpeg(data).isNull());
}

// Runs under a core application without widgets, since only images and byte arrays are used.
QTEST_GUILESS_MAIN(TestJpeg)
#include "test_jpeg.moc"
