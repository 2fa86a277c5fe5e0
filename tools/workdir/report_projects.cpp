#include "report_projects.h"

#include "common/errors.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

int deliverReportProjects(const QString &dir, const QString &projects) {
    const QDir reports(QDir(dir).filePath(QStringLiteral("reporty")));
    if (!reports.exists() && !QDir().mkpath(reports.path()))
        throw zenta::StoreError(QStringLiteral("Priečinok %1 sa nedá vytvoriť.").arg(reports.path()));
    int written = 0;
    for (const QString &name : {QStringLiteral("zapisnica.zrp"), QStringLiteral("zapisnicaokr.zrp")}) {
        QFile source(QDir(projects).filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            throw zenta::StoreError(
                QStringLiteral("Projekt %1 sa nedá prečítať: %2.").arg(source.fileName(), source.errorString()));
        const QByteArray text = source.readAll();
        QFile target(reports.filePath(name));
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(text) != text.size() ||
            !target.flush() || ::fdatasync(target.handle()) != 0)
            throw zenta::StoreError(
                QStringLiteral("Súbor %1 sa nedá zapísať: %2.").arg(target.fileName(), target.errorString()));
        ++written;
    }
    return written;
}
