#include "record/error_protocol.h"

namespace zenta::record {

ProtocolVerdict judgeProtocol(const QStringList &lines) {
    ProtocolVerdict v{lines, false};
    if (v.lines.isEmpty()) {
        v.lines << kNoErrorsLine;
        v.withoutErrors = true;
    }
    if (v.lines.size() == 1 && v.lines.first().startsWith(QLatin1String("I11"))) {
        v.lines << kNoErrorsLine;
        v.withoutErrors = true;
    }
    return v;
}

std::vector<ProtocolRow> protocolRows(const QStringList &lines) {
    std::vector<ProtocolRow> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        rows.emplace_back(line.left(5), line.mid(5));
    return rows;
}

} // namespace zenta::record
