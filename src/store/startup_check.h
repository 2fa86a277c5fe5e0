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

} // namespace zenta::store
