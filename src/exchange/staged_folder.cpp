/*
 * Builds a new folder beside a target, then puts it in the target's place in one step where the
 * file system allows it. The constructor creates missing parents, clears leftovers of earlier runs
 * and makes a unique hidden staging folder. The caller fills that folder, may call makeSiblings,
 * then calls commit, which links or moves the target's other entries in, matches ownership, swaps
 * or renames the folder into place and syncs the parent. Every step records what it created or
 * moved, and the destructor undoes these in reverse unless commit succeeded. A nonzero value from
 * injectedFault is treated as if the system call had failed with that error.
 */
#include "exchange/staged_folder.h"

#include "common/errors.h"
#include "store/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenta::exchange {
namespace {

using store::fileio::Operation;
using store::fileio::injectedFault;
using store::fileio::systemError;

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

[[noreturn]] void failCreate(const QString &path, int error) {
    throw StoreError(QStringLiteral("Priečinok %1 sa nedá vytvoriť: %2").arg(shown(path), systemError(error)));
}

void makeFolder(const QString &path) {
    const int injected = injectedFault(Operation::Create, path);
    if (injected != 0)
        failCreate(path, injected);
    if (::mkdir(native(path).constData(), 0777) != 0)
        failCreate(path, errno);
}

mode_t currentUmask() {
    // umask cannot be read without being set, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Table files and the new files a cut-off rewrite may have left.
bool isTableFile(const QString &name) {
    // Matches names ending in .dbf or .dbf.tmp in any letter case.
    static const QRegularExpression table(QStringLiteral("\\.dbf(\\.tmp)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return table.match(name).hasMatch();
}

QString stagingPrefix(const QString &target) {
    // For a target named data the prefix is ".data-novy-": hidden, and tied to the target's name
    // so that only this target's leftovers match.
    return QStringLiteral(".%1-novy-").arg(QFileInfo(target).fileName());
}

} // namespace

StagedFolder::StagedFolder(const QString &parent, const QString &target)
    : m_parent(QFileInfo(parent).absoluteFilePath()), m_target(QFileInfo(target).absoluteFilePath()) {
    std::vector<QString> missing;
    // Walks up from the parent until a path exists or the root is reached, collecting the missing
    // folders deepest first; they are then created in reverse order, outermost first.
    for (QString p = m_parent; !QFileInfo::exists(p) && !QDir(p).isRoot(); p = QFileInfo(p).absolutePath())
        missing.push_back(p);
    try {
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            makeFolder(*it);
            // Each folder is recorded only after it was created, so a failure removes just the
            // folders this run made.
            m_createdParents.push_back(*it);
        }
        // New folders left by a run that was cut off are stale. An old
        // folder set aside by the two-rename way is the user's data: it goes
        // back into place if the target is missing, and is never deleted.
        const QString prefix = stagingPrefix(m_target);
        for (const QString &stale :
             QDir(m_parent).entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString path = QDir(m_parent).filePath(stale);
            if (stale.endsWith(QStringLiteral("-stary"))) {
                // The rename's result is ignored; if it fails, the old folder stays under its
                // aside name and is skipped again next time.
                if (!QFileInfo::exists(m_target))
                    ::rename(native(path).constData(), native(m_target).constData());
                continue;
            }
            QDir(path).removeRecursively();
        }

        QByteArray pattern = native(QDir(m_parent).filePath(prefix + QStringLiteral("XXXXXX")));
        const int injected = injectedFault(Operation::Create, QString::fromLocal8Bit(pattern));
        if (injected != 0)
            failCreate(QString::fromLocal8Bit(pattern), injected);
        // mkdtemp replaces XXXXXX with a unique suffix and creates the folder with mode 0700;
        // pattern then holds the real name.
        if (!::mkdtemp(pattern.data()))
            failCreate(QString::fromLocal8Bit(pattern), errno);
        m_path = QFile::decodeName(pattern);
    } catch (...) {
        // rmdir removes only empty folders, so a parent that has gained content in the meantime
        // stays.
        for (auto it = m_createdParents.rbegin(); it != m_createdParents.rend(); ++it)
            ::rmdir(native(*it).constData());
        throw;
    }
}

StagedFolder::~StagedFolder() {
    if (m_committed)
        return;
    // Folders moved in from the target are moved back first, before the staging folder is deleted
    // along with everything still in it.
    for (auto it = m_movedIn.rbegin(); it != m_movedIn.rend(); ++it)
        ::rename(native(it->second).constData(), native(it->first).constData());
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
    for (auto it = m_createdSiblings.rbegin(); it != m_createdSiblings.rend(); ++it)
        ::rmdir(native(*it).constData());
    for (auto it = m_createdParents.rbegin(); it != m_createdParents.rend(); ++it)
        ::rmdir(native(*it).constData());
}

void StagedFolder::makeSiblings(const QStringList &names) {
    for (const QString &name : names) {
        const QString path = QDir(m_parent).filePath(name);
        // An existing folder is left alone and not recorded, so the destructor never removes it.
        if (QFileInfo(path).isDir())
            continue;
        makeFolder(path);
        m_createdSiblings.push_back(path);
    }
}

// Whatever else the target holds stays in it: files are linked into the new
// folder (costing no space), folders moved into it (and back on failure).
void StagedFolder::keepOtherEntries() {
    const QDir target(m_target);
    for (const QFileInfo &entry :
         target.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        // Table files come from the new folder, so the target's own ones are left out; a folder
        // named like a table file is still kept.
        if (isTableFile(name) && !entry.isDir())
            continue;
        const QString from = target.filePath(name);
        const QString to = QDir(m_path).filePath(name);
        const int injected = injectedFault(Operation::Create, to);
        if (entry.isDir() && !entry.isSymLink()) {
            if (injected != 0 || ::rename(native(from).constData(), native(to).constData()) != 0)
                throw StoreError(QStringLiteral("Priečinok %1 sa nedá presunúť: %2")
                                     .arg(shown(from), systemError(injected != 0 ? injected : errno)));
            m_movedIn.emplace_back(from, to);
        } else if (injected != 0 || ::link(native(from).constData(), native(to).constData()) != 0) {
            throw StoreError(QStringLiteral("Súbor %1 sa nedá ponechať: %2")
                                 .arg(shown(from), systemError(injected != 0 ? injected : errno)));
        }
    }
}

// The new folder and its tables belong to whom the old folder belonged to,
// so that a layout made as root still serves the user who runs the program.
void StagedFolder::matchTargetOwnership() {
    struct stat old {};
    // Without an old folder, the new one gets the mode a plain mkdir would give under the current
    // umask instead of mkdtemp's 0700; otherwise the old folder's permission bits, setuid, setgid
    // and sticky included, are copied.
    if (::stat(native(m_target).constData(), &old) != 0) {
        ::chmod(native(m_path).constData(), 0777 & ~currentUmask());
        return;
    }
    ::chmod(native(m_path).constData(), old.st_mode & 07777);
    // chown is tried only when running as root and the old folder belonged to someone other than
    // root:root; its failures are ignored.
    if (::geteuid() != 0 || (old.st_uid == 0 && old.st_gid == 0))
        return;
    [[maybe_unused]] int ignored = ::chown(native(m_path).constData(), old.st_uid, old.st_gid);
    for (const QString &name : QDir(m_path).entryList(QDir::Files | QDir::Hidden)) {
        // Only table files are given the old owner; linked or moved entries keep their own.
        if (isTableFile(name))
            ignored = ::chown(native(QDir(m_path).filePath(name)).constData(), old.st_uid, old.st_gid);
    }
}

void StagedFolder::swapWithTarget() {
    const QByteArray staged = native(m_path);
    const QByteArray target = native(m_target);
    const int injected = injectedFault(Operation::Rename, m_target);
    // RENAME_EXCHANGE swaps the two names at once, so the target path always names a complete
    // folder; afterwards m_path names the old folder.
    if (injected == 0 && ::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(),
                                     RENAME_EXCHANGE) == 0)
        return;
    const int error = injected != 0 ? injected : errno;
    // Only these errors mean the exchange itself is unsupported; any other error fails without
    // trying the fallback.
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        throw StoreError(QStringLiteral("Priečinok %1 sa nedá nahradiť novým: %2").arg(shown(m_target), systemError(error)));
    // A file system without an atomic exchange: two renames, the first
    // undone if the second fails.
    const QByteArray aside = native(m_path + QStringLiteral("-stary"));
    // The aside name ends in -stary and starts with the staging prefix, so the constructor of a
    // later run puts it back if the target is missing then.
    if (::rename(target.constData(), aside.constData()) != 0)
        throw StoreError(QStringLiteral("Priečinok %1 sa nedá nahradiť novým: %2").arg(shown(m_target), systemError()));
    if (::rename(staged.constData(), target.constData()) != 0) {
        const QString why = systemError();
        ::rename(aside.constData(), target.constData());
        throw StoreError(QStringLiteral("Priečinok %1 sa nedá nahradiť novým: %2").arg(shown(m_target), why));
    }
    // The old folder is renamed to the staging name so that m_path names it, as after an exchange;
    // if that rename fails, m_path follows it to the aside name.
    if (::rename(aside.constData(), staged.constData()) != 0)
        m_path = QFile::decodeName(aside);
}

void StagedFolder::moveToTarget() {
    const int injected = injectedFault(Operation::Rename, m_target);
    if (injected != 0 || ::rename(native(m_path).constData(), native(m_target).constData()) != 0)
        throw StoreError(QStringLiteral("Priečinok %1 sa nedá vytvoriť: %2")
                             .arg(shown(m_target), systemError(injected != 0 ? injected : errno)));
}

QString StagedFolder::commit() {
    // The staging folder's entries are synced before the folder becomes visible under the target
    // name.
    store::fileio::syncFolder(m_path);
    const bool replacing = QFileInfo(m_target).isDir();
    // Entries are kept while the target is still the old folder, before the swap.
    if (replacing)
        keepOtherEntries();
    matchTargetOwnership();
    if (replacing)
        swapWithTarget();
    else
        moveToTarget();
    try {
        store::fileio::syncFolder(m_parent);
    } catch (...) {
        // The change cannot be made durable: put the old state back, so
        // that the reported failure leaves the directory as it was.
        try {
            // The undo is either a second exchange, which swaps the folders back, or a rename of
            // the new folder back to its staging name.
            if (replacing)
                swapWithTarget();
            else
                ::rename(native(m_target).constData(), native(m_path).constData());
        } catch (const StoreError &) {
        }
        throw;
    }
    // This is set before the old folder is removed, so the destructor does not undo the committed
    // change.
    m_committed = true;
    if (!replacing)
        return {};
    // m_path now holds the old folder.
    if (injectedFault(Operation::Remove, m_path) == 0 && QDir(m_path).removeRecursively())
        return {};
    // A non-empty result is the path of the old folder that could not be removed.
    return m_path;
}

} // namespace zenta::exchange
