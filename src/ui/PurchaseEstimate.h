// How long until a price can be paid at the player's recent income, in the words a button shows.
// Pure arithmetic on what it is given; the heads-up display supplies the pace and the income.
#pragma once

#include <cstdint>
#include <string>

namespace stall {

class PurchaseEstimate {
 public:
  // Seconds until money plus what is still coming (a running booster's taps) covers price at
  // wonPerSecond; 0 when covered already, negative when it never will (no income).
  static double SecondsToAfford(std::int64_t price, std::int64_t money, std::int64_t stillComing,
                                double wonPerSecond);
  // "곧" under ten seconds, else "약 40초", "약 3분", "약 2시간", "약 3일"; empty for a negative time
  // and past a month, where a guess would only discourage.
  static std::string Words(double seconds);
  // What a button shows: "약 3분 후", plain "곧" when it is near, empty like Words.
  static std::string Phrase(double seconds);
};

}  // namespace stall
