// The pacing bounds a model's playthroughs must keep on the shipped tables. The typical player
// carries the design's targets; every model must finish each playthrough in 70 to 110 % of the
// time of the one before, and a casual one within 8 hours. Plain values; BalanceReport judges.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stall {

struct MinuteRange {
  double low = 0.0;
  double high = 0.0;
};

struct BalanceBounds {
  std::string modelName;
  std::optional<MinuteRange> firstPlaythrough;  // playthrough 1
  std::optional<MinuteRange> firstStage;        // stage 1 of playthrough 1
  std::optional<MinuteRange> lastStage;         // stage 6 of playthrough 1
  bool stagesRise = false;                      // each stage of playthrough 1 longer than the one before
  std::optional<double> everyPlaythroughMaxMinutes;
  std::optional<double> longestWaitMaxSeconds;  // on every stage of every playthrough
  double nextPlaythroughMinRatio = 0.70;
  double nextPlaythroughMaxRatio = 1.10;

  // The bounds of the model of that name; a name without targets of its own gets the common ones.
  static BalanceBounds ForModel(std::string_view modelName);
  // The bounds as one sentence for the report.
  std::string Describe() const;
};

}  // namespace stall
