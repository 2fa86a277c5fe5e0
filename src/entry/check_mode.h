#pragma once

#include <QString>
#include <functional>

namespace zenta::entry {

// 1: each finding in a message box; 0: each finding as a line of the
// protocol memo.
enum class CheckMode { Protocol = 0, Interactive = 1 };

// Receives each finding as the check finds it: the text of its message box
// and its line in the protocol memo (they differ for some checks).
using ReportFn = std::function<void(const QString &boxText, const QString &memoLine)>;

} // namespace zenta::entry
