/*
 * Keeps raw durations in seconds and sorts a copy for each quantile, so Report sorts four times
 * and belongs after the timed loop.
 */
#include "SampleStats.h"

#include <algorithm>
#include <cmath>

namespace stall::bench {

SampleStats::SampleStats(std::size_t expected) { samples_.reserve(expected); }

double SampleStats::Quantile(double q) const {
  if (samples_.empty()) return 0.0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // Ranks count from 1: five samples at q 0.5 give 2.5, rounded up to rank 3, index 2. A rank
  // below 1 takes the smallest sample.
  const double rank = std::ceil(q * static_cast<double>(sorted.size()));
  const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

void SampleStats::Report(benchmark::State& state, bool milliseconds) const {
  const double scale = milliseconds ? 1e3 : 1e6;
  const std::string unit = milliseconds ? "_ms" : "_us";
  state.counters["median" + unit] = Quantile(0.5) * scale;
  state.counters["p90" + unit] = Quantile(0.9) * scale;
  state.counters["p99" + unit] = Quantile(0.99) * scale;
  state.counters["max" + unit] = Quantile(1.0) * scale;
  state.counters["samples"] = static_cast<double>(samples_.size());
}

}  // namespace stall::bench
