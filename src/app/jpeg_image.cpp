#include "app/jpeg_image.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace zenta {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that cinfo->err points at the whole
    std::jmp_buf escape;
};

[[noreturn]] void failDecode(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->escape, 1);
}

// Warnings (premature end of data, corrupt segments) would let libjpeg fill
// the rest of the picture with grey; a half-drawn picture is treated as a
// damaged one. Trace messages (level > 0) are ignored.
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0)
        failDecode(cinfo);
}

void silent(j_common_ptr) {}

} // namespace

QImage decodeJpeg(const QByteArray &data) {
    if (data.isEmpty())
        return {};

    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = failDecode;
    errors.pub.emit_message = onMessage;
    errors.pub.output_message = silent;

    // No object with a destructor is created or changed between a setjmp
    // and a libjpeg call that may jump back to it.
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);

    QImage image;
    if (cinfo.output_components == 3 && cinfo.output_width > 0 && cinfo.output_height > 0)
        image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB888);
    if (image.isNull()) {  // unexpected layout, or too large to hold
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();

    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = bits + stride * static_cast<qsizetype>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return image;
}

} // namespace zenta
