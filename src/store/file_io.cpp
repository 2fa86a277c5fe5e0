#include "store/file_io.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenta::store::fileio {
namespace {

FaultHook &hook() {
    static FaultHook h;
    return h;
}

QByteArray native(const QString &path) { return QFile::encodeName(path); }

[[noreturn]] void failWrite(const QString &path, int error) {
    throw StoreError(QStringLiteral("Do súboru %1 sa nedá zapísať: %2").arg(path, systemError(error)));
}

} // namespace

void setFaultHook(FaultHook h) { hook() = std::move(h); }

int injectedFault(Operation operation, const QString &path) {
    return hook() ? hook()(operation, path) : 0;
}

QString systemError() { return systemError(errno); }
QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

void writeAll(int fd, qint64 offset, const QByteArray &bytes, const QString &path) {
    qint64 end = bytes.size();
    const int injected = injectedFault(Operation::Write, path);
    if (injected != 0)
        end = bytes.size() / 2;  // a full disk takes part of a write
    qint64 done = 0;
    while (done < end) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(end - done), offset + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failWrite(path, errno);
        }
        if (n == 0)
            failWrite(path, ENOSPC);
        done += n;
    }
    if (injected != 0)
        failWrite(path, injected);
}

void syncData(int fd, const QString &path) {
    const int injected = injectedFault(Operation::Sync, path);
    if (injected != 0 || ::fdatasync(fd) != 0)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá uložiť na disk: %2")
                             .arg(path, systemError(injected != 0 ? injected : errno)));
}

namespace {

// `named` is what the message names: the folder, or the file whose new
// entry in it is being made durable.
void syncFolderNaming(const QString &folder, const QString &named, bool isFile) {
    int error = injectedFault(Operation::SyncFolder, folder);
    if (error == 0) {
        const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error = errno;
        } else {
            // A file system that cannot sync a folder says EINVAL; it has
            // nothing more to write.
            if (::fsync(fd) != 0 && errno != EINVAL)
                error = errno;
            ::close(fd);
        }
    }
    if (error == 0)
        return;
    if (isFile)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá uložiť na disk: %2").arg(named, systemError(error)));
    throw StoreError(QStringLiteral("Priečinok %1 sa nedá uložiť na disk: %2").arg(named, systemError(error)));
}

} // namespace

void syncFolder(const QString &folder) { syncFolderNaming(folder, folder, false); }

void renameOver(const QString &from, const QString &to) {
    const int injected = injectedFault(Operation::Rename, to);
    if (injected != 0 || ::rename(native(from).constData(), native(to).constData()) != 0)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá nahradiť novým: %2")
                             .arg(to, systemError(injected != 0 ? injected : errno)));
    syncFolderNaming(QFileInfo(to).absolutePath(), to, true);
}

QString replacementName(const QString &path) { return path + QStringLiteral(".tmp"); }

int replaceFile(const QString &path, const QByteArray &image, bool keepOpen) {
    const QString temp = replacementName(path);
    struct stat old {};
    const bool replacing = ::stat(native(path).constData(), &old) == 0;
    // A new file left by an earlier run that was cut off is stale.
    ::unlink(native(temp).constData());

    const int injected = injectedFault(Operation::Create, temp);
    const int fd = injected != 0 ? -1
                                 : ::open(native(temp).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                          replacing ? (old.st_mode & 07777) : 0644);
    if (fd < 0)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá vytvoriť: %2")
                             .arg(temp, systemError(injected != 0 ? injected : errno)));
    try {
        if (replacing) {
            // The umask must not narrow who may use the table. The owner is
            // kept where the user may give it away (root); otherwise the
            // file belongs to whoever rewrote it, as any new file does.
            ::fchmod(fd, old.st_mode & 07777);
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
                [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
            }
        }
        writeAll(fd, 0, image, path);
        syncData(fd, path);
        renameOver(temp, path);
    } catch (...) {
        ::close(fd);
        // After the rename the name is gone, and so is this unlink's target.
        ::unlink(native(temp).constData());
        throw;
    }
    if (keepOpen)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace zenta::store::fileio
