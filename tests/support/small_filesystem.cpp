/*
 * Mounts a size-limited tmpfs on a fresh temporary folder, so a test can reach a really full disk.
 * fill then packs that disk and frees a chosen amount.
 */
#include "support/small_filesystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace zenta::test {

SmallFileSystem::SmallFileSystem(const QByteArray &size) {
    const QByteArray options = "size=" + size + ",mode=0755";
    // The mount target is m_dir's folder, which already exists because members are built before
    // this body runs; errno is read right after the failed call.
    if (::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0, options.constData()) == 0)
        mounted = true;
    else
        failure = QString::fromLocal8Bit(std::strerror(errno));
}

SmallFileSystem::~SmallFileSystem() {
    // This runs before the m_dir member is destroyed, so the mount is detached before the folder
    // is removed.
    if (mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

void SmallFileSystem::fill(qint64 leave) {
    // Small spare files first, deleted at the end, so that what is given
    // back is exactly their room.
    for (int i = 0; leave > 0; ++i, leave -= 4096) {
        QFile spare(QStringLiteral("%1/spare%2").arg(path()).arg(i));
        if (spare.open(QIODevice::WriteOnly))
            spare.write(QByteArray(4096, 'x'));
    }
    QFile filler(path() + QStringLiteral("/filler"));
    if (filler.open(QIODevice::WriteOnly)) {
        const QByteArray block(4096, 'f');
        // Stops at the first short write or failed flush, which happens when the file system is
        // full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    for (const QString &name : QDir(path()).entryList({QStringLiteral("spare*")}, QDir::Files))
        QFile::remove(path() + u'/' + name);
}

} // namespace zenta::test
