#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zenta::entry {

// What a check routine found: its code (K01 ... K14, I11; empty for the
// area finding, which has none), the text of its message box and its line
// in the protocol memo. The two texts differ in line breaks and in a few
// separators.
struct Finding {
    QString code;
    QString boxText;
    QString memoLine;

    bool operator==(const Finding &) const = default;
};

using Findings = std::vector<Finding>;

inline QStringList memoLines(const Findings &findings) {
    QStringList lines;
    lines.reserve(qsizetype(findings.size()));
    for (const Finding &f : findings)
        lines << f.memoLine;
    return lines;
}

} // namespace zenta::entry
