/*
 * Provides the error-protocol project parsed once from the program's resources, and status texts
 * with their page number filled in.
 */
#include "report/builtin.h"

#include <QFile>

namespace zenta::report {

const Project &errorProtocolProject() {
    // If the resource is missing or fails to parse, the exception leaves the static uninitialised,
    // so the next call tries again.
    static const Project project = [] {
        QFile file(QStringLiteral(":/reporty/chybovy_protokol.zrp"));
        if (!file.open(QIODevice::ReadOnly))
            throw ReportError(QStringLiteral("Vnútorný projekt zostavy %1 chýba v programe.").arg(kErrorProtocolFile));
        return parseProject(file.readAll(), kErrorProtocolFile);
    }();
    return project;
}

QString pageStatus(const QString &format, int page) {
    QString text = format;
    // Replaces every "%p": "Printing page %p" with 3 gives "Printing page 3".
    return text.replace(QLatin1String("%p"), QString::number(page));
}

} // namespace zenta::report
