#pragma once

#include <functional>

namespace zenta::test {

// Polls `condition` every `stepMs` until it holds (true) or `timeoutMs` has
// passed (false). Blocks the calling thread: for another process's effects,
// never for this program's own event loop.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs, int stepMs = 20);

} // namespace zenta::test
