#include "exchange/codelist_file.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>

namespace zenta::exchange {

std::vector<QByteArray> splitCells(QByteArrayView line) {
    std::vector<QByteArray> cells;
    qsizetype start = 0;
    for (;;) {
        const qsizetype bar = line.indexOf('|', start);
        if (bar < 0)
            break;
        cells.emplace_back(line.sliced(start, bar - start).toByteArray());
        start = bar + 1;
    }
    return cells;
}

std::vector<QByteArray> splitLines(const QByteArray &content) {
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        const qsizetype next = end < 0 ? content.size() : end + 1;
        if (end < 0)
            end = content.size();
        qsizetype stop = end;
        // Only the CR of a CR LF pair belongs to the line end; any other CR is data.
        if (end < content.size() && stop > start && content.at(stop - 1) == '\r')
            --stop;
        lines.push_back(content.mid(start, stop - start));
        start = next;
    }
    return lines;
}

std::vector<CodelistLine> readCodelistFile(const QString &path, int expectedCells) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť na čítanie (%2).")
                             .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá prečítať (%2).")
                             .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));

    std::vector<CodelistLine> result;
    const std::vector<QByteArray> lines = splitLines(content);
    result.reserve(lines.size());
    int number = 0;
    for (const QByteArray &line : lines) {
        ++number;
        std::vector<QByteArray> cells = splitCells(line);
        if (static_cast<int>(cells.size()) != expectedCells)
            throw StoreError(QStringLiteral("Súbor %1, riadok %2: počet buniek je %3, očakáva sa %4.")
                                 .arg(name)
                                 .arg(number)
                                 .arg(cells.size())
                                 .arg(expectedCells));
        result.push_back({number, std::move(cells)});
    }
    return result;
}

} // namespace zenta::exchange
