// Per-call timings collected by a benchmark, and the figures the budgets are stated in.
// Must not read any clock itself: callers time the work and hand in the durations.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace stall::bench {

class SampleStats {
 public:
  // Room for that many samples up front, so recording never allocates inside a timed loop.
  explicit SampleStats(std::size_t expected);

  void Add(double seconds) { samples_.push_back(seconds); }
  std::size_t Count() const { return samples_.size(); }

  // The q-quantile (0.5 = median) in seconds, nearest rank; 0 with no samples.
  double Quantile(double q) const;
  // median_us, p90_us, p99_us and max_us (or _ms with the millisecond unit) on the benchmark's counters.
  void Report(benchmark::State& state, bool milliseconds = false) const;

 private:
  std::vector<double> samples_;
};

}  // namespace stall::bench
