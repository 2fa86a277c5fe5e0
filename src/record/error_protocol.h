#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zenta::store {
class Table;
}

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

// Rebuilds the error-protocol table from the memo's lines in one step: the
// table holds its old rows or all the new ones, whatever happens on the way
// (Table::replaceRows). Throws StoreError.
void storeProtocol(store::Table &table, const QStringList &lines);
// The same from the rows themselves.
void writeErrorProtocol(store::Table &table, const std::vector<ProtocolRow> &rows);

} // namespace zenta::record
