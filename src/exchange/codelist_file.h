#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace zenta::exchange {

// One line of a code-list text file (KRAJE05.TXT, OBCE05.TXT, OBVODY05.TXT).
struct CodelistLine {
    int number = 0;                // line number in the file, from 1
    std::vector<QByteArray> cells; // raw cp1250 bytes, as they stand
};

// Cells of one line: each cell is closed by "|" and kept byte for byte, with
// no trimming and no conversion. Text after the last "|" belongs to no cell,
// so "a|b|" and "a|b|c" both give "a", "b".
std::vector<QByteArray> splitCells(QByteArrayView line);

// Lines of a code-list file without their line ends (LF or CR LF). The last
// line may lack its line end; the empty remainder after a final line end is
// not a line.
std::vector<QByteArray> splitLines(const QByteArray &content);

// A whole code list cut into cells and checked: either every line has the
// expected number of cells, or `badLine` is the first line that has not
// (and `lines` holds the lines before it).
struct CodelistContent {
    std::vector<CodelistLine> lines;
    std::optional<CodelistLine> badLine;
};
CodelistContent parseCodelist(const QByteArray &content, int expectedCells);

// The bytes of a code-list file. Throws StoreError naming the file when it
// cannot be opened or read.
QByteArray readCodelistBytes(const QString &path);

// Reads a whole code-list file and checks that every line has exactly
// `expectedCells` cells. Throws StoreError naming the file (and the line)
// when the file cannot be read or a line has another number of cells.
std::vector<CodelistLine> readCodelistFile(const QString &path, int expectedCells);

} // namespace zenta::exchange
