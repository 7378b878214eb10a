// What one balance run measured: per stage the play time, taps, purchases and the longest stretch
// with nothing affordable, plus money and income samples for the chart. Values only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stall {

struct BalanceSample {
  double seconds = 0.0;       // play time since the stage began
  std::int64_t money = 0;
  double incomePerSecond = 0.0;  // won earned per second over the last sample window
};

struct BalanceStageResult {
  std::int32_t stageId = 0;
  double seconds = 0.0;
  std::int64_t taps = 0;          // the player's own counted presses, booster taps not included
  std::int64_t boosterTaps = 0;
  std::int32_t purchases = 0;     // levels, items, employees, stage price; not boosters or tickets
  double longestWaitSeconds = 0.0;
  std::int32_t broadcasts = 0;
  std::int32_t attacks = 0;
  std::int32_t missedAttacks = 0;
  bool finished = false;          // every mission cleared and (stages 1 to 5) the next stage paid
  std::vector<BalanceSample> samples;
};

struct BalancePlaythroughResult {
  std::int32_t gameNth = 0;
  std::vector<BalanceStageResult> stages;
  bool finished = false;
  std::string stopReason;  // why an unfinished run stopped

  double TotalSeconds() const {
    double total = 0.0;
    for (const BalanceStageResult& stage : stages) total += stage.seconds;
    return total;
  }
};

}  // namespace stall
