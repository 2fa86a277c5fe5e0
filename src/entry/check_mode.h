#pragma once

namespace zenta::entry {

// 1: each finding in a message box; 0: each finding as a line of the
// protocol memo.
enum class CheckMode { Protocol = 0, Interactive = 1 };

} // namespace zenta::entry
