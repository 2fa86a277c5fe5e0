/*
 * Writes files durably through store::fileio::replaceFile, reads bounded files, and copies a file
 * with a read-back check. writeDurably and readBack report failures as text rather than throwing,
 * so copyVerified can return a reason, while writeFileDurably and readFile throw StoreError.
 * copyVerified runs its steps in this order: a bounded read of the source, a check of the
 * destination folder, a durable write, then a read from the medium compared byte for byte.
 */
#include "exchange/durable_file.h"

#include "common/errors.h"
#include "store/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace zenta::exchange {

namespace {

// Empty or the reason.
QString writeDurably(const QString &path, const QByteArray &data, bool executable) {
    try {
        store::fileio::replaceFile(path, data, false);
    } catch (const StoreError &e) {
        return e.message();
    }
    // The execute bits for owner, group and others are added to whatever permissions the written
    // file has; a failure here is reported after the file has already been replaced.
    if (executable && !QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner |
                                                       QFileDevice::ExeGroup | QFileDevice::ExeOther))
        return QStringLiteral("súbor %1 sa nedá označiť ako program").arg(QDir::toNativeSeparators(path));
    return {};
}

// Reads through the medium, not the page cache, where the system allows it.
QString readBack(const QString &path, QByteArray &out) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return store::fileio::systemError();
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    QFile file;
    // With AutoCloseHandle the QFile closes fd once it has opened it; when the open fails, fd is
    // closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    out = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

} // namespace

void writeFileDurably(const QString &path, const QByteArray &data, bool executable) {
    if (const QString failure = writeDurably(path, data, executable); !failure.isEmpty())
        throw StoreError(failure);
}

QByteArray readFile(const QString &path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť (%2)")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reading one byte past the limit tells a file of exactly limit bytes from a larger one: with
    // limit 10, an 11-byte result means too large.
    QByteArray data = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá prečítať (%2)")
                             .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (data.size() > limit)
        throw StoreError(QStringLiteral("Súbor %1 je príliš veľký").arg(QDir::toNativeSeparators(path)));
    return data;
}

QString copyVerified(const QString &from, const QString &to, qint64 limit) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("archív sa nedá prečítať (%1)").arg(source.errorString());
    // The size is checked before reading, and reading at most limit + 1 bytes keeps the buffer
    // bounded even if the file grows after the check.
    if (source.size() > limit)
        return QStringLiteral("súbor je príliš veľký");
    const QByteArray data = source.read(limit + 1);
    if (source.error() != QFileDevice::NoError)
        return QStringLiteral("archív sa nedá prečítať (%1)").arg(source.errorString());
    if (!QFileInfo(to).absoluteDir().exists())
        return QStringLiteral("priečinok neexistuje");
    if (const QString failure = writeDurably(to, data, false); !failure.isEmpty())
        return failure;
    QByteArray back;
    if (const QString failure = readBack(to, back); !failure.isEmpty())
        return QStringLiteral("kópia sa nedá prečítať späť (%1)").arg(failure);
    // A difference in length or in any byte fails the copy.
    if (back != data)
        return QStringLiteral("kópia sa nezhoduje s archívom");
    return {};
}

} // namespace zenta::exchange
