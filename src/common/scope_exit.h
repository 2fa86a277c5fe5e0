#pragma once

#include <functional>
#include <utility>

namespace zenta {

// Calls `undo` when the scope ends, however it ends.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> undo) : m_undo(std::move(undo)) {}
    ~ScopeExit() {
        if (m_undo)
            m_undo();
    }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;
    void release() { m_undo = nullptr; }

private:
    std::function<void()> m_undo;
};

} // namespace zenta
