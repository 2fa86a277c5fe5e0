#include "app/protocol_memo.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace zenta {

void appendMemoLine(QTextEdit *memo, const QString &line) {
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    // Plain text on purpose: a finding quotes typed texts and code-list names.
    if (!memo->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
}

QStringList memoLines(const QTextEdit *memo) {
    if (memo->document()->isEmpty())
        return {};
    return memo->toPlainText().split(u'\n');
}

} // namespace zenta
