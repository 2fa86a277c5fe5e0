#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <utility>
#include <vector>

namespace zenta::bench {

// Durations of single operations inside a benchmark's iterations, reported
// as counters: the median, the 90th percentile and the maximum, in
// microseconds; a mean alone would hide the slow ones.
class Latencies {
  public:
    explicit Latencies(benchmark::State &state);

    // Runs `action`, keeps its duration and returns it in seconds.
    template <typename Action> double measure(Action &&action) {
        const auto start = std::chrono::steady_clock::now();
        std::forward<Action>(action)();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_seconds.push_back(seconds);
        return seconds;
    }

    // Sets the counters median_us, p90_us and max_us.
    void report();

  private:
    benchmark::State &m_state;
    std::vector<double> m_seconds;
};

} // namespace zenta::bench
