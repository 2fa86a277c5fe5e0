/*
 * Chooses the folder an export offers. Among mounted volumes under /media/ or /run/media/ that are
 * valid, ready and writable, it takes the alphabetically first root; otherwise it takes the
 * exporty folder inside workdir.
 */
#include "exchange/export_folder.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace zenta::exchange {

QString offeredExportFolder(const QString &workdir) {
    QStringList media;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if ((root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))) &&
            volume.isValid() && volume.isReady() && !volume.isReadOnly())
            media << root;
    }
    // Sorting makes the choice independent of the mount order.
    std::sort(media.begin(), media.end());
    if (!media.isEmpty())
        return media.constFirst();
    return QDir(workdir).filePath(QStringLiteral("exporty"));
}

} // namespace zenta::exchange
