// The balance report: the per-stage table of one model's playthroughs as Markdown, and the pacing
// bounds the shipped tables must keep under the typical model. Formats and judges; plays nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/sim/BalanceResult.h"

namespace stall {

class BalanceReport {
 public:
  // The pacing targets of the typical player.
  static constexpr double FIRST_PLAYTHROUGH_MIN_MINUTES = 120.0;
  static constexpr double FIRST_PLAYTHROUGH_MAX_MINUTES = 240.0;
  static constexpr double FIRST_STAGE_MIN_MINUTES = 6.0;
  static constexpr double FIRST_STAGE_MAX_MINUTES = 12.0;
  static constexpr double LAST_STAGE_MIN_MINUTES = 45.0;
  static constexpr double LAST_STAGE_MAX_MINUTES = 80.0;
  static constexpr double LONGEST_WAIT_MAX_SECONDS = 180.0;
  static constexpr double NEXT_PLAYTHROUGH_MIN_RATIO = 0.70;
  static constexpr double NEXT_PLAYTHROUGH_MAX_RATIO = 1.10;

  // The table: one line per stage and a total per playthrough.
  static void WriteTable(std::ostream& out, const std::string& modelName, const std::vector<BalancePlaythroughResult>& runs);
  // Every pacing bound the runs break, one readable line each; empty when all hold.
  static std::vector<std::string> CheckBounds(const std::vector<BalancePlaythroughResult>& runs);
  // The bounds and their verdicts as a Markdown list.
  static void WriteChecks(std::ostream& out, const std::vector<std::string>& failures);
};

}  // namespace stall
