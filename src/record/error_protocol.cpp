/*
 * Turns the check's memo lines into a verdict and the error-protocol table: judgeProtocol adds the
 * no-errors line where due, protocolRows splits each line into code and text, and
 * writeErrorProtocol replaces the table's rows.
 */
#include "record/error_protocol.h"

#include "store/schema.h"
#include "store/table.h"

namespace zenta::record {

ProtocolVerdict judgeProtocol(const QStringList &lines) {
    ProtocolVerdict v{lines, false};
    if (v.lines.isEmpty()) {
        v.lines << kNoErrorsLine;
        v.withoutErrors = true;
    }
    // After the empty case, the only line is the no-errors line, which does not start with "I11",
    // so the line is never added twice.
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

void storeProtocol(store::Table &table, const QStringList &lines) { writeErrorProtocol(table, protocolRows(lines)); }

void writeErrorProtocol(store::Table &table, const std::vector<ProtocolRow> &protocol) {
    std::vector<QStringList> rows;
    rows.reserve(protocol.size());
    for (const auto &[code, text] : protocol) {
        QStringList row;
        row.resize(2);
        row[store::chyb::CIS_CHYBY] = code;
        row[store::chyb::CHYB_OZNAM] = text;
        rows.push_back(std::move(row));
    }
    table.replaceRows(rows);
}

} // namespace zenta::record
