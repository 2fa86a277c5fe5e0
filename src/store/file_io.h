#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The few file-system calls through which the program changes its disk.
// Each throws StoreError with a Slovak message that names the file and the
// system's reason.
namespace zenta::store::fileio {

enum class Operation {
    Create,      // a new file or folder is made
    Write,       // bytes written into a file
    Sync,        // a file's data made durable
    Rename,      // a file or folder moved over another
    SyncFolder,  // a folder's entries made durable
    Remove,      // a file or folder deleted
};

// Test seam: called before each operation above. Returning an errno value
// makes the operation fail with it (a failing write still writes half of
// its bytes first, as a disk that fills up does); the hook may also end the
// process to stand for a kill at that moment. Never set by the program.
using FaultHook = std::function<int(Operation operation, const QString &path)>;
void setFaultHook(FaultHook hook);

// Runs the hook; throws nothing, returns the errno it asks for (0: go on).
int injectedFault(Operation operation, const QString &path);

// The system's text for the current errno.
QString systemError();
QString systemError(int error);

void writeAll(int fd, qint64 offset, const QByteArray &bytes, const QString &path);
void syncData(int fd, const QString &path);
// Makes the entries of a folder durable (after a rename or a new file).
void syncFolder(const QString &folder);
// Renames `from` over `to` (both in one folder) and syncs that folder.
void renameOver(const QString &from, const QString &to);

// Whole-file replacement that a crash or a full disk never leaves half
// done: `image` is written to a new file beside `path`, synced, renamed
// over `path` and the folder synced, so the name holds the old file or the
// new one, never a mix. The new file keeps the mode (and, where allowed,
// the owner) of the one it replaces. When `keepOpen` is set the descriptor
// of the new file, open for reading and writing, is returned (the caller
// closes it); otherwise -1. On failure the old file is untouched and the
// new one removed.
int replaceFile(const QString &path, const QByteArray &image, bool keepOpen);

// Name of the new file that replaceFile() writes beside `path`.
QString replacementName(const QString &path);

} // namespace zenta::store::fileio
