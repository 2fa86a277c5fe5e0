/*
 * Maps a program path, written with backslashes or slashes, onto the real file system below a
 * root. It walks the path one part at a time and takes the spelling of an existing entry that
 * matches each part regardless of case; fileExists() is built on that resolution.
 */
#include "store/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zenta::store {

QString resolvePath(const QString &root, const QString &relative) {
    QString normalized = relative;
    normalized.replace(u'\\', u'/');
    const QStringList parts = normalized.split(u'/', Qt::SkipEmptyParts);
    QString current = root.isEmpty() ? QStringLiteral(".") : root;
    for (const QString &part : parts) {
        QDir dir(current);
        QString match = part;
        // An exact spelling wins, and only when it is absent is the folder listed. The first
        // listed entry that is equal without regard to case is taken, so if two entries differ
        // only in case, the listing order decides.
        if (!dir.exists(part)) {
            const QStringList entries =
                dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    match = entry;
                    break;
                }
            }
        }
        current = dir.filePath(match);
    }
    return current;
}

bool fileExists(const QString &root, const QString &relative) {
    return QFileInfo(resolvePath(root, relative)).isFile();
}

} // namespace zenta::store
