/*
 * Reads a code-list text file and cuts it into lines and "|"-closed cells, kept as raw bytes.
 * splitLines feeds parseCodelist, which numbers the lines from 1 and splits each with splitCells,
 * stopping at the first line whose cell count differs from the expected one. readCodelistBytes
 * supplies the bytes and turns open or read failures into StoreError. readCodelistFile chains the
 * two and turns a bad line into StoreError as well.
 */
#include "exchange/codelist_file.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>

namespace zenta::exchange {

std::vector<QByteArray> splitCells(QByteArrayView line) {
    std::vector<QByteArray> cells;
    qsizetype start = 0;
    for (;;) {
        // A trace: "a|b|c" finds bars at 1 and 3, giving "a" and "b"; the search from 4 finds
        // none, so "c" is dropped. An empty line gives no cells.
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
        // next is taken before end is moved, so a last line without LF ends the loop, and its
        // trailing CR is kept: "a\r\nb\r" gives "a" and "b\r".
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

CodelistContent parseCodelist(const QByteArray &content, int expectedCells) {
    CodelistContent result;
    const std::vector<QByteArray> lines = splitLines(content);
    result.lines.reserve(lines.size());
    int number = 0;
    for (const QByteArray &line : lines) {
        // Numbers count lines as splitLines returns them, so an empty line in the middle keeps its
        // number and, with zero cells, fails any nonzero expectedCells.
        CodelistLine parsed{++number, splitCells(line)};
        if (static_cast<int>(parsed.cells.size()) != expectedCells) {
            result.badLine = std::move(parsed);
            break;
        }
        result.lines.push_back(std::move(parsed));
    }
    return result;
}

QByteArray readCodelistBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Súbor %1 sa nedá otvoriť na čítanie (%2).")
                             .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StoreError(QStringLiteral("Súbor %1 sa nedá prečítať (%2).")
                             .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    return content;
}

std::vector<CodelistLine> readCodelistFile(const QString &path, int expectedCells) {
    CodelistContent content = parseCodelist(readCodelistBytes(path), expectedCells);
    if (content.badLine)
        throw StoreError(QStringLiteral("Súbor %1, riadok %2: počet buniek je %3, očakáva sa %4.")
                             .arg(QFileInfo(path).fileName())
                             .arg(content.badLine->number)
                             .arg(content.badLine->cells.size())
                             .arg(expectedCells));
    return std::move(content.lines);
}

} // namespace zenta::exchange
