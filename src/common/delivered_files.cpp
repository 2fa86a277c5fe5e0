#include "common/delivered_files.h"

#include <QCoreApplication>
#include <QDir>

namespace zenta {

QString deliveredFolder() {
    const QDir bin(QCoreApplication::applicationDirPath());
    // Installed: <prefix>/bin and <prefix>/share/zenta (the relative way is
    // fixed when the programs are built). Build tree: share/zenta beside the
    // executables.
    for (const QString &candidate :
         {bin.filePath(QStringLiteral(ZENTA_DELIVERED_FROM_BIN)), bin.filePath(QStringLiteral("share/zenta"))}) {
        if (QDir(candidate).exists())
            return QDir::cleanPath(candidate);
    }
    return {};
}

QString deliveredPath(const QString &relative) {
    const QString folder = deliveredFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(relative);
}

} // namespace zenta
