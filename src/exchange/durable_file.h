#pragma once

#include <QByteArray>
#include <QString>

namespace zenta::exchange {

// Writes `data` to `path` under a temporary name in the same folder, makes it
// durable and renames it into place. Throws StoreError with the reason.
void writeFileDurably(const QString &path, const QByteArray &data, bool executable = false);

// Reads a whole file of at most `limit` bytes. Throws StoreError.
QByteArray readFile(const QString &path, qint64 limit);

// Copies `from` to `to` (replacing it) durably, then reads the copy back from
// the medium and compares it byte for byte. Returns an empty text or the
// reason of the failure, in Slovak; a failed copy leaves no partial file.
// A source larger than `limit` is not copied.
QString copyVerified(const QString &from, const QString &to, qint64 limit = 64 * 1024 * 1024);

} // namespace zenta::exchange
