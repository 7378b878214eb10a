// The balance report: the per-stage table of one model's playthroughs as Markdown, and the pacing
// bounds a model's runs must keep. Formats and judges; plays nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/sim/BalanceBounds.h"
#include "app/sim/BalanceResult.h"

namespace stall {

class BalanceReport {
 public:
  // The table: one line per stage and a total per playthrough.
  static void WriteTable(std::ostream& out, const std::string& modelName, const std::vector<BalancePlaythroughResult>& runs);
  // Every bound the runs break, one readable line each naming the bound; empty when all hold.
  static std::vector<std::string> CheckBounds(const BalanceBounds& bounds,
                                              const std::vector<BalancePlaythroughResult>& runs);
  // The bounds and their verdicts as a Markdown list.
  static void WriteChecks(std::ostream& out, const BalanceBounds& bounds, const std::vector<std::string>& failures);
};

}  // namespace stall
