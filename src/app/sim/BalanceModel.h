// A named way of playing for the balance report: how fast the player taps, how long a sitting
// lasts, how often adverts are watched and attacks missed, and what is bought first.
// Plain values only; the playing itself is BalancePlayer's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stall {

struct BalanceModel {
  enum class BuyOrder { BestIncomePerWon, CheapestFirst };

  std::string name;
  double tapsPerSecond = 5.0;
  // Length of one sitting in seconds of play; 0 plays without a break. Each sitting starts the scene anew.
  double sessionSeconds = 0.0;
  // Seconds of play between two watched adverts; 0 watches none.
  double advertIntervalSeconds = 0.0;
  // Every n-th attack is missed; 0 misses none.
  int missEveryNthAttack = 0;
  bool usesBoosters = true;
  // Spends on boosters the gems it will not need for employees, items, mukbang levels and tickets.
  bool buysBoostersWithGems = false;
  BuyOrder buyOrder = BuyOrder::BestIncomePerWon;

  // "casual", "typical" or "fast"; nothing for another name.
  static std::optional<BalanceModel> ByName(std::string_view name);
  // The names ByName knows, in the order the report lists them.
  static std::vector<std::string> Names();
};

}  // namespace stall
