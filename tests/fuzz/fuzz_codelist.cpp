// libFuzzer target: the code-list reader on arbitrary bytes. The first byte
// picks the expected number of cells; every line accepted must have exactly
// that many cells, none holding a bar or a line feed, and a refused line
// must have another number.

#include "exchange/codelist_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const int expected = data[0] % 12;
    const QByteArray content(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const zenta::exchange::CodelistContent parsed = zenta::exchange::parseCodelist(content, expected);
    int number = 0;
    for (const zenta::exchange::CodelistLine &line : parsed.lines) {
        if (line.number != ++number || int(line.cells.size()) != expected)
            std::abort();
        for (const QByteArray &cell : line.cells)
            if (cell.contains('|') || cell.contains('\n'))
                std::abort();
    }
    if (parsed.badLine && (parsed.badLine->number != number + 1 || int(parsed.badLine->cells.size()) == expected))
        std::abort();
    if (!parsed.badLine && parsed.lines.size() != zenta::exchange::splitLines(content).size())
        std::abort();
    return 0;
}
