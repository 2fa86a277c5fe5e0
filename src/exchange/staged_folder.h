#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zenta::exchange {

// A new folder built beside a target folder and put in its place in one
// step. Until commit() the target is untouched; if commit() is not reached
// or fails, the destructor removes everything this object made (the new
// folder, the sibling folders and the parents it created).
class StagedFolder {
public:
    // Creates `parent` (with any missing parents) and a new empty folder in
    // it beside `target`, which names a folder in `parent` that may exist.
    StagedFolder(const QString &parent, const QString &target);
    ~StagedFolder();
    StagedFolder(const StagedFolder &) = delete;
    StagedFolder &operator=(const StagedFolder &) = delete;

    const QString &path() const { return m_path; }

    // Creates the folders `names` in `parent` that do not exist yet.
    void makeSiblings(const QStringList &names);

    // Syncs the new folder and puts it in the target's place. Files of an
    // existing target that are not tables (*.dbf) go along with it. The old
    // folder is removed; its path is returned if that failed, else empty.
    QString commit();

private:
    void keepOtherEntries();
    void matchTargetOwnership();
    void swapWithTarget();
    void moveToTarget();

    QString m_parent;
    QString m_target;
    QString m_path;
    std::vector<QString> m_createdParents;  // outermost first
    std::vector<QString> m_createdSiblings;
    std::vector<std::pair<QString, QString>> m_movedIn;  // (from target, into staging)
    bool m_committed = false;
};

} // namespace zenta::exchange
