#include "ui/PurchaseEstimate.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Format.h"

namespace stall {

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 60.0 * kMinute;
constexpr double kDay = 24.0 * kHour;
constexpr double kLongestGuess = 30.0 * kDay;

// Rounded to whole units of `unit`, never below one.
std::int64_t Units(double seconds, double unit) {
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(seconds / unit)));
}

}  // namespace

double PurchaseEstimate::SecondsToAfford(std::int64_t price, std::int64_t money, std::int64_t stillComing,
                                         double wonPerSecond) {
  // In double: a price near the int64 limit less a negative balance must not overflow.
  const double missing = static_cast<double>(price) - static_cast<double>(money) - static_cast<double>(stillComing);
  if (missing <= 0.0) return 0.0;
  if (!(wonPerSecond > 0.0)) return -1.0;
  return missing / wonPerSecond;
}

std::string PurchaseEstimate::Words(double seconds) {
  if (seconds < 0.0 || seconds > kLongestGuess) return {};
  if (seconds < 10.0) return "곧";
  // Each unit takes over where rounding the smaller one would reach it: 55 s reads "약 1분".
  if (seconds < kMinute - 5.0) return Format("약 {0}초", {Units(seconds, 10.0) * 10});
  if (seconds < kHour - kMinute / 2) return Format("약 {0}분", {Units(seconds, kMinute)});
  if (seconds < kDay - kHour / 2) return Format("약 {0}시간", {Units(seconds, kHour)});
  return Format("약 {0}일", {Units(seconds, kDay)});
}

std::string PurchaseEstimate::Phrase(double seconds) {
  std::string words = Words(seconds);
  if (words.empty() || words == "곧") return words;
  return words + " 후";
}

}  // namespace stall
