/*
 * Known names set some fields and leave the rest at the struct's defaults, so "typical" plays
 * without breaks and buys by income per won; an unknown name yields nothing.
 */
#include "app/sim/BalanceModel.h"

namespace stall {

std::optional<BalanceModel> BalanceModel::ByName(std::string_view name) {
  BalanceModel model;
  model.name = std::string(name);
  if (name == "casual") {
    model.tapsPerSecond = 3.0;
    model.sessionSeconds = 600.0;
    model.advertIntervalSeconds = 0.0;
    model.missEveryNthAttack = 4;
    model.buyOrder = BuyOrder::CheapestFirst;
    return model;
  }
  if (name == "typical") {
    model.tapsPerSecond = 5.0;
    model.advertIntervalSeconds = 600.0;
    model.missEveryNthAttack = 10;
    return model;
  }
  if (name == "fast") {
    model.tapsPerSecond = 8.0;
    model.advertIntervalSeconds = 600.0;
    model.buysBoostersWithGems = true;
    return model;
  }
  return std::nullopt;
}

// Keep this in step with the names compared in ByName, since nothing ties the two together.
std::vector<std::string> BalanceModel::Names() { return {"casual", "typical", "fast"}; }

}  // namespace stall
