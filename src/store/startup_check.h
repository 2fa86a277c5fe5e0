#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zenta::store {

struct StartupCheckResult {
    QStringList messages;  // in the order they are shown
    bool allPresent = true;
};

inline const QString kTablesMissingMessage = QStringLiteral("Niektoré databázy chýbajú     KONČÍM!!!");

// Tests every table file in the fixed order; a missing file clears the flag
// and adds its message (the print tables have none). The final message is
// the caller's to show when the flag is cleared.
StartupCheckResult checkTableFiles(const std::function<bool(const QString &programPath)> &exists);

// Run when every file is present: opens each table in the same order for
// reading and writing and compares it with its definition (table_shape.h).
// One message for each table that cannot be opened for writing, is damaged
// or differs, naming the file and what is wrong; when all tables pass, a
// message if the folder of the tables takes no new file. Empty when the
// program may go on. Nothing is written or repaired.
QStringList checkTables(const QString &root);

} // namespace zenta::store
