// The shop's side of GameController on the real SQLite store and the stalls fixture tables: items
// paid in won and gems, the auto-avoid item's level gate, the one-time item script, boosters,
// the money exchange and tickets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/GameConst.h"
#include "engine/Log.h"
#include "ui/StallsWorld.h"

namespace stall {
namespace {

// The world keeps its save between launches, so tests write the save, call Launch to load it, and
// may repeat this. gc() looks the controller up each time because a launch builds a new one.
class GameControllerShopTest : public ::testing::Test {
 protected:
  testing::StallsWorld world;
  GameDB& db() { return world.db(); }
  GameController& gc() { return *world.gc; }
};

TEST_F(GameControllerShopTest, AutoAvoidItemNeedsMainLevelTwenty) {
  db().SaveCurrStageId(2);
  db().SaveMoneyCount(8000);
  // Level 19 is one short of the gate, and 8,000 won is the item's exact price, so the level is
  // the one thing standing in the way.
  db().SavePlayerLevel(2, 19);
  world.Launch();
  MissionInfo& guard = gc().missionInfos.At("st02_guard");

  gc().OnShopItemBuyClick(guard);
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_EQ(world.error().MessageText(), "메인 레벨 20 이상부터 구매할 수 있어요.");
  EXPECT_EQ(gc().moneyCount, 8000) << "nothing is spent";
  EXPECT_FALSE(guard.isClear);
  EXPECT_FALSE(gc().isAutoAvoidMode);
  EXPECT_EQ(db().LoadMoneyCount(), 8000);
  EXPECT_FALSE(db().LoadIsMissionClear("st02_guard"));
  world.error().OnOkButtonClick();

  // The level is written to the save, so a new launch is needed for the controller to pick it up.
  db().SavePlayerLevel(2, 20);
  world.Launch();
  // Fetched again because the earlier reference belongs to the controller that the relaunch
  // replaced.
  MissionInfo& guardAgain = gc().missionInfos.At("st02_guard");
  gc().OnShopItemBuyClick(guardAgain);
  EXPECT_FALSE(world.error().IsOpen());
  EXPECT_TRUE(guardAgain.isClear);
  EXPECT_TRUE(gc().isAutoAvoidMode);
  EXPECT_EQ(gc().moneyCount, 0) << "exactly the price in hand";
  EXPECT_EQ(gc().gemCount, 3) << "its clear reward";
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadGemCount(), 3);
  EXPECT_TRUE(db().LoadIsMissionClear("st02_guard"));
}

TEST_F(GameControllerShopTest, ItemCostingWonAndGemsTakesBothAndPaysItsReward) {
  // Exactly the price in both currencies. The cost is taken and the reward then added: 5 - 5 + 8 =
  // 8 gems.
  db().SaveMoneyCount(12'000);
  db().SaveGemCount(5);
  world.Launch();
  MissionInfo& sign = gc().missionInfos.At("sign");

  gc().OnShopItemBuyClick(sign);
  EXPECT_TRUE(sign.isClear);
  EXPECT_EQ(gc().moneyCount, 0);
  EXPECT_EQ(gc().gemCount, 8) << "5 paid, 8 paid back: the gems rise";
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadGemCount(), 8);
  EXPECT_TRUE(db().LoadIsMissionClear("sign"));

  // A bought item stays bought: a second buy takes nothing and pays nothing.
  gc().moneyCount = 50'000;
  // There is enough of both currencies to pay again, so just the cleared flag blocks it. A second
  // sale would leave 38,000 won and 8 - 5 + 8 = 11 gems.
  gc().OnShopItemBuyClick(sign);
  EXPECT_EQ(gc().moneyCount, 50'000);
  EXPECT_EQ(gc().gemCount, 8);
}

TEST_F(GameControllerShopTest, ItemShortOfWonOrGemsChangesNothingSilently) {
  struct Case {
    std::int64_t money;
    std::int64_t gems;
  };
  // Each row is a single unit short in one currency with the other exactly met, so neither check
  // can hide behind the other, and no half payment may remain.
  for (const Case c : {Case{11'999, 5}, Case{12'000, 4}}) {
    SCOPED_TRACE(std::to_string(c.money) + " won, " + std::to_string(c.gems) + " gems");
    db().SaveMoneyCount(c.money);
    db().SaveGemCount(c.gems);
    world.Launch();
    gc().OnShopItemBuyClick(gc().missionInfos.At("sign"));
    EXPECT_FALSE(gc().missionInfos.At("sign").isClear);
    EXPECT_EQ(gc().moneyCount, c.money);
    EXPECT_EQ(gc().gemCount, c.gems);
    EXPECT_FALSE(world.error().IsOpen()) << "the shop window has shown the refusal already";
  }
}

TEST_F(GameControllerShopTest, ItemScriptPlaysOnceClosingTheShop) {
  db().SaveMoneyCount(1000);
  world.Launch();
  // Opened first, since the buy is expected to close it when a script follows.
  world.shop().OpenWindow();
  gc().OnShopItemBuyClick(gc().missionInfos.At("Speaker"));
  EXPECT_FALSE(world.shop().window->IsActiveSelf()) << "the shop closes for the script";
  EXPECT_TRUE(world.charWindow().IsOpen());
  EXPECT_EQ(world.charWindow().MessageText(), "음악 시작!");
  EXPECT_TRUE(db().LoadIsCharScriptDone("mission_Speaker"));

  // A script seen before does not come again, and the shop stays open.
  db().RemoveAllGameData();
  db().SaveMoneyCount(1000);
  // The save was just wiped, so this flag is the one difference from the first half of the test.
  db().SaveIsCharScriptDone("mission_Speaker", true);
  world.Launch();
  world.shop().OpenWindow();
  gc().OnShopItemBuyClick(gc().missionInfos.At("Speaker"));
  EXPECT_TRUE(gc().missionInfos.At("Speaker").isClear);
  EXPECT_FALSE(world.charWindow().IsOpen());
  EXPECT_TRUE(world.shop().window->IsActiveSelf());

  // An item without a script plays none.
  gc().moneyCount = 12'000;
  gc().gemCount = 5;
  // Buying still works with the shop open, and the missing script must not bring up an empty
  // window.
  gc().OnShopItemBuyClick(gc().missionInfos.At("sign"));
  EXPECT_FALSE(world.charWindow().IsOpen());
}

// Gem buys with exactly the price in hand and with one gem short.
TEST_F(GameControllerShopTest, GemBuysWithExactPriceAndOneShort) {
  // The last three numbers are the expected stock after the buy, compared both in memory and in
  // the save.
  struct Case {
    const char* name;
    std::int64_t gems;
    std::function<void(GameController&)> buy;
    bool bought;
    const char* refusal;  // null: silent
    std::int64_t money, boosters, tickets;
  };
  const auto booster = [](GameController& g) { g.HandleBoosterBuy(); };
  const auto exchange = [](GameController& g) { g.OnShopExchangeClick(); };
  const auto tickets = [](GameController& g) { g.OnShopTicketBuyClick(5); };
  const Case cases[] = {
      {"booster, 2 gems", 2, booster, true, nullptr, 0, 1, 0},
      {"booster, 1 gem", 1, booster, false, nullptr, 0, 0, 0},
      {"exchange, 1 gem", 1, exchange, true, nullptr, 1000, 0, 0},
      {"exchange, 0 gems", 0, exchange, false, "보석이 부족해요!", 0, 0, 0},
      {"5 tickets, 5 gems", 5, tickets, true, nullptr, 0, 0, 5},
      {"5 tickets, 4 gems", 4, tickets, false, "보석이 부족해요!", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one save, so it is wiped each time. The boosters are then set to 0 explicitly, so
    // the expected count does not rest on the starting stock.
    db().RemoveAllGameData();
    db().SaveGemCount(c.gems);
    db().SaveBoosterCount(0);
    world.Launch();
    c.buy(gc());
    // Successful rows hold exactly the price, 2, 1 or 5 gems, so they end at 0. Refused rows keep
    // what they had.
    EXPECT_EQ(gc().gemCount, c.bought ? 0 : c.gems);
    EXPECT_EQ(db().LoadGemCount(), c.bought ? 0 : c.gems);
    EXPECT_EQ(gc().moneyCount, c.money);
    EXPECT_EQ(db().LoadMoneyCount(), c.money);
    EXPECT_EQ(gc().boosterCount, c.boosters);
    EXPECT_EQ(db().LoadBoosterCount(), c.boosters);
    EXPECT_EQ(gc().ticketCount, c.tickets);
    EXPECT_EQ(db().LoadTicketCount(), c.tickets);
    EXPECT_EQ(world.error().IsOpen(), c.refusal != nullptr);
    if (c.refusal) {
      EXPECT_EQ(world.error().MessageText(), c.refusal);
    }
  }
}

TEST_F(GameControllerShopTest, ExchangePaysTheStagesAmount) {
  // The rate depends on the stage: the table above got 1,000 won for a gem without setting one,
  // while two exchanges here give 2 x 25,000.
  db().SaveCurrStageId(6);
  db().SaveGemCount(2);
  world.Launch();
  gc().OnShopExchangeClick();
  gc().OnShopExchangeClick();
  EXPECT_EQ(gc().moneyCount, 50'000) << "stage 6 pays 25,000 a gem";
  EXPECT_EQ(gc().gemCount, 0);
}

TEST_F(GameControllerShopTest, SumsSaturateInsteadOfOverflowing) {
  db().SaveGemCount(10);
  // One exchange pays more than the 10 won of room left, and five tickets exceed the room for one,
  // so both sums would overflow without the clamp.
  db().SaveMoneyCount(std::numeric_limits<std::int64_t>::max() - 10);
  db().SaveTicketCount(std::numeric_limits<std::int32_t>::max() - 1);
  world.Launch();
  // Has to exist before the buys, as it must be listening when the warning is written.
  LogCapture log;
  gc().OnShopExchangeClick();
  EXPECT_EQ(gc().moneyCount, std::numeric_limits<std::int64_t>::max());
  gc().OnShopTicketBuyClick(5);
  EXPECT_EQ(gc().ticketCount, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(db().LoadTicketCount(), std::numeric_limits<std::int32_t>::max());
  // The full price is charged even though the gain was cut: 10 - 1 - 5 = 4.
  EXPECT_EQ(gc().gemCount, 4);
  EXPECT_TRUE(log.Contains("saturated"));
}

TEST_F(GameControllerShopTest, TicketCountBelowOneBuysNothing) {
  db().SaveGemCount(3);
  db().SaveTicketCount(2);
  world.Launch();
  LogCapture log;
  // At one gem a ticket, a count of -2 taken at face value would hand back two gems and remove two
  // tickets. Zero and negative counts are turned away before any sum is done.
  for (std::int32_t ticket : {0, -2}) gc().OnShopTicketBuyClick(ticket);
  EXPECT_EQ(gc().gemCount, 3);
  EXPECT_EQ(gc().ticketCount, 2);
  EXPECT_FALSE(world.error().IsOpen());
  EXPECT_TRUE(log.Contains("below 1"));
}

}  // namespace
}  // namespace stall
