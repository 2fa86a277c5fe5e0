#include "report_projects.h"

#include "common/errors.h"
#include "exchange/durable_file.h"

#include <QDir>

namespace {

// A report project is a page of text; anything far larger is no project.
constexpr qint64 kProjectLimit = 4 * 1024 * 1024;

} // namespace

int deliverReportProjects(const QString &dir, const QString &projects) {
    const QDir reports(QDir(dir).filePath(QStringLiteral("reporty")));
    if (!reports.exists() && !QDir().mkpath(reports.path()))
        throw zenta::StoreError(QStringLiteral("Priečinok %1 sa nedá vytvoriť.").arg(reports.path()));
    int written = 0;
    for (const QString &name : {QStringLiteral("zapisnica.zrp"), QStringLiteral("zapisnicaokr.zrp")}) {
        // A crash leaves the earlier project or the new one, never half of it.
        zenta::exchange::writeFileDurably(reports.filePath(name),
                                          zenta::exchange::readFile(QDir(projects).filePath(name), kProjectLimit));
        ++written;
    }
    return written;
}
