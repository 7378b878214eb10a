// The time-to-afford words and the pace of taps behind them: rounding at each unit's edge, no
// words without income or past a month, and a rate that follows a scripted finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/PurchaseEstimate.h"
#include "ui/TapRateMeter.h"

namespace stall {
namespace {

// Values go to the nearest unit, halves upward, and one that fills its unit moves to the next: 54
// s reads 50 seconds, 55 s would round to 60 and so reads one minute, and 3570 s is 59.5 minutes
// and reads one hour. A negative input stands for never and gives no words.
TEST(PurchaseEstimateTest, WordsRoundToTheNearestNaturalUnit) {
  struct Case {
    double seconds;
    const char* words;
  };
  const std::vector<Case> cases = {
      {-1.0, ""},          {0.0, "곧"},           {9.9, "곧"},           {10.0, "약 10초"},
      {14.0, "약 10초"},    {15.0, "약 20초"},      {40.0, "약 40초"},      {54.0, "약 50초"},
      {55.0, "약 1분"},     {89.0, "약 1분"},       {90.0, "약 2분"},       {180.0, "약 3분"},
      {3569.0, "약 59분"},  {3570.0, "약 1시간"},   {7200.0, "약 2시간"},   {84599.0, "약 23시간"},
      {84600.0, "약 1일"},  {3 * 86400.0, "약 3일"}, {30 * 86400.0, "약 30일"}, {31 * 86400.0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PurchaseEstimate::Words(c.seconds), c.words) << c.seconds << " s";
}

TEST(PurchaseEstimateTest, ThePhraseOfAButtonSaysWhenNotJustHowLong) {
  EXPECT_EQ(PurchaseEstimate::Phrase(180.0), "약 3분 후");
  EXPECT_EQ(PurchaseEstimate::Phrase(3.0), "곧");
  EXPECT_EQ(PurchaseEstimate::Phrase(-1.0), "");
}

// The gap is price less money less booster income still to come, over income per second: (1000 -
// 200 - 400) / 40 = 10. A surplus gives 0, since a negative result is kept for never.
TEST(PurchaseEstimateTest, SecondsCountWhatIsStillComingAndNeverOverflow) {
  EXPECT_DOUBLE_EQ(PurchaseEstimate::SecondsToAfford(1000, 200, 0, 40.0), 20.0);
  EXPECT_DOUBLE_EQ(PurchaseEstimate::SecondsToAfford(1000, 200, 400, 40.0), 10.0) << "a booster's taps to come";
  EXPECT_DOUBLE_EQ(PurchaseEstimate::SecondsToAfford(1000, 200, 900, 40.0), 0.0) << "covered by the booster";
  EXPECT_DOUBLE_EQ(PurchaseEstimate::SecondsToAfford(1000, 1000, 0, 0.0), 0.0) << "paid already";
  EXPECT_LT(PurchaseEstimate::SecondsToAfford(1000, 200, 0, 0.0), 0.0) << "no income: never";
  // This gap is about 1.8e19, too large for a signed 64-bit integer, so an integer subtraction
  // would overflow.
  EXPECT_GT(PurchaseEstimate::SecondsToAfford(INT64_MAX, INT64_MIN, 0, 1.0), 1e18);
}

// A finger tapping `perSecond` times a second from t = 0 to `until`.
TapRateMeter Tapped(double perSecond, double until) {
  TapRateMeter meter;
  for (double t = 0.0; t < until; t += 1.0 / perSecond) meter.Count(t);
  return meter;
}

// Expected rates are the taps of the last thirty seconds over the time tapped, taken as at least
// five seconds. Ten taps by 1.0 s give 10 / 5 = 2.0; read at 70 s, only the 80 taps from 40 s to
// 60 s count, giving 80 / 30.
TEST(TapRateMeterTest, FollowsAScriptedFingerOverTheLastHalfMinute) {
  struct Case {
    const char* name;
    double perSecond;
    double tappedUntil;
    double readAt;
    double expected;
  };
  const std::vector<Case> cases = {
      {"four a second for a minute", 4.0, 60.0, 60.0, 4.0},
      {"eight a second for half a minute", 8.0, 30.0, 30.0, 8.0},
      {"ten seconds of taps, read at once", 5.0, 10.0, 10.0, 5.0},
      {"a short burst counts over five seconds", 10.0, 0.95, 1.0, 2.0},
      {"ten seconds idle after a minute", 4.0, 60.0, 70.0, 80.0 / 30.0},
      {"half a minute idle", 4.0, 60.0, 90.0, 0.0},
  };
  for (const Case& c : cases) {
    const TapRateMeter meter = Tapped(c.perSecond, c.tappedUntil);
    // Over thirty seconds 0.15 is worth about four taps, which leaves room for taps right at the
    // window's edge.
    EXPECT_NEAR(meter.PerSecond(c.readAt), c.expected, 0.15) << c.name;
  }
  EXPECT_EQ(TapRateMeter{}.PerSecond(5.0), 0.0) << "never tapped";
}

TEST(TapRateMeterTest, AFingerFasterThanItsMemoryStillReadsItsPace) {
  const TapRateMeter meter = Tapped(60.0, 30.0);  // 1800 taps in the window, more than it keeps
  EXPECT_NEAR(meter.PerSecond(30.0), 60.0, 1.0);
}

}  // namespace
}  // namespace stall
