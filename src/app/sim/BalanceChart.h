// The balance chart: one SVG panel per stage of a playthrough, with the money held and the tap
// income per second over the stage's play time on a logarithmic scale. Draws; judges nothing.
#pragma once

#include <ostream>
#include <string>

#include "app/sim/BalanceResult.h"

namespace stall {

class BalanceChart {
 public:
  // Writes the chart of one playthrough as a standalone SVG document.
  static void WriteSvg(std::ostream& out, const std::string& modelName, const BalancePlaythroughResult& run);
};

}  // namespace stall
