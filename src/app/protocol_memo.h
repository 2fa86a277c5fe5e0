#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

namespace zenta {

// The protocol memo as a list of lines.
void appendMemoLine(QTextEdit *memo, const QString &line);
QStringList memoLines(const QTextEdit *memo);

} // namespace zenta
