#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zenta::record {

inline const QString kNoErrorsLine = QStringLiteral("          BEZ CHÝB");

struct ProtocolVerdict {
    QStringList lines;       // the memo's lines with the no-errors line added where due
    bool withoutErrors = false;
};

// A record is without errors when the checks found nothing or only I11.
ProtocolVerdict judgeProtocol(const QStringList &lines);

// One error-protocol row: CIS_CHYBY and CHYB_OZNAM.
using ProtocolRow = std::pair<QString, QString>;

// One error-protocol row per memo line: the first five characters, and the
// rest of the line.
std::vector<ProtocolRow> protocolRows(const QStringList &lines);

} // namespace zenta::record
