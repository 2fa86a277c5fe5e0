// libFuzzer target: reading a results line from arbitrary bytes. Whatever the
// bytes, the outcome is one of the known ones; a parsed line gives exactly
// 372 fields that the record can hold, and building the line again from them
// gives a line that verifies.

#include "exchange/results_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace zenta::exchange;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray line = firstLine(content);
    (void)tkc_sucet(line);
    const TkcVerdict verdict = tkc_kontrola(line);
    if (!verdict.verified && verdict.mismatchMessage().isEmpty())
        std::abort();
    const ParsedResults parsed = parseResultsLine(line);
    switch (parsed.outcome) {
    case ParseOutcome::Parsed: {
        if (parsed.fields.size() != kDataFields)
            std::abort();
        const ResultsValues values = valuesFromFields(parsed.fields);
        if (!tkc_kontrola(resultsLine(values)).verified)
            std::abort();
        break;
    }
    case ParseOutcome::BadField:
        if (parsed.badPosition < 1 || parsed.badPosition > kDataFields)
            std::abort();
        break;
    case ParseOutcome::WrongCount:
        if (parsed.fields.size() == kDataFields)
            std::abort();
        break;
    case ParseOutcome::Integrity:
    case ParseOutcome::UnknownType:
        if (!parsed.fields.isEmpty())
            std::abort();
        break;
    }
    return 0;
}
