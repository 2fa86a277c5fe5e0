/*
 * Extracts text and page counts from a PDF by running pdftotext and pdfinfo through one helper.
 * The helper returns their standard output, or an empty string with a warning when the tool times
 * out, crashes or exits non-zero.
 */
#include "support/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace zenta::test {

namespace {
QString run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

QString pdfText(const QString &pdf, int page) {
    QStringList arguments{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The output file "-" sends the text to standard output, which run collects.
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments);
}

int pdfPageCount(const QString &pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    // The empty output of a failed pdfinfo has no Pages line and gives -1.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace zenta::test
