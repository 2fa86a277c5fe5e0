#pragma once

#include <QByteArray>
#include <QImage>

namespace zenta {

// Decodes a JPEG held in memory with libjpeg. A damaged or truncated
// picture gives a null image; libjpeg's own error handling, which ends the
// process, is never reached.
QImage decodeJpeg(const QByteArray &data);

} // namespace zenta
