/*
 * Latencies stores each measured duration in seconds, and report sorts those samples and writes
 * the median, 90th percentile and maximum into the benchmark state's counters in microseconds.
 */
#include "bench_support.h"

#include <algorithm>

namespace zenta::bench {
namespace {

// Percentile of the samples (sorted in place), in microseconds.
double percentileMicros(std::vector<double> &seconds, double fraction) {
    if (seconds.empty())
        return 0;
    std::sort(seconds.begin(), seconds.end());
    // The index is rounded half up. With 11 samples, 0.9 gives 9.0 + 0.5, so index 9, and 1.0
    // gives index 10, the largest sample.
    const auto index = static_cast<size_t>(fraction * static_cast<double>(seconds.size() - 1) + 0.5);
    return seconds[index] * 1e6;
}

} // namespace

Latencies::Latencies(benchmark::State &state) : m_state(state) {
    m_seconds.reserve(static_cast<size_t>(state.max_iterations));
}

void Latencies::report() {
    m_state.counters["median_us"] = percentileMicros(m_seconds, 0.5);
    m_state.counters["p90_us"] = percentileMicros(m_seconds, 0.9);
    m_state.counters["max_us"] = percentileMicros(m_seconds, 1.0);
}

} // namespace zenta::bench
