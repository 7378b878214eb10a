// The shop window built from the shipped layout: which template each item line takes (the lock
// chain), its price labels and description, the refusals it shows, the booster offer and the
// ticket buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Affordability.h"
#include "engine/widgets/Image.h"
#include "features/shop/ShopBox.h"
#include "ui/StallsWorld.h"

namespace stall {
namespace {

const std::string kLines = "canvas/Windows/ShopWindow/Window/Box/Lines/";
const std::string kBottom = "canvas/Windows/ShopWindow/Window/Box/Bottom/";

// Plain has neither extra part, Detail has a description and Locked has a lock.
enum class Kind { Plain, Detail, Locked };

// Every test gets a fresh world. Tests write the save first and then call Launch, so the game
// starts with those values.
class ShopWindowTest : public ::testing::Test {
 protected:
  GameController& gc() { return *world.gc; }
  GameDB& db() { return world.db(); }

  // The template a line was made from, told by the parts only that template has.
  Kind KindOf(const std::string& missionId) {
    Node& line = world.At(kLines + missionId);
    // The lock is looked for first, so a line with both parts would count as locked.
    if (line.Find("Lock")) return Kind::Locked;
    return line.Find("Detail") ? Kind::Detail : Kind::Plain;
  }
  // Gives the mission ids in the order of the window's boxes, so tests can check the order as well
  // as the content.
  std::vector<std::string> LineIds() {
    std::vector<std::string> ids;
    for (ShopBox* box : world.shop().shopBoxes) ids.push_back(box->mission->missionId);
    return ids;
  }

  testing::StallsWorld world;
};

// The sauce levels lead one to the next, then to buy_building and buy_univ. The chain's first item
// and items outside it have no prerequisite.
TEST_F(ShopWindowTest, LockPrerequisites) {
  struct Case {
    const char* id;
    std::optional<std::string> prerequisite;
  };
  const Case cases[] = {
      {"sauce_level_01", std::nullopt},        {"sauce_level_02", "sauce_level_01"},
      {"sauce_level_05", "sauce_level_04"},    {"buy_building", "sauce_level_05"},
      {"buy_univ", "buy_building"},            {"add_menu_02", std::nullopt},
      {"Speaker", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Affordability::ShopPrerequisite(c.id), c.prerequisite);
  }
}

// Buys the chain item by item and checks every lock after each step. The save holds enough won and
// gems for all of it, so a failed buy can't be for lack of money.
TEST_F(ShopWindowTest, ChainUnlocksOneItemAtATime) {
  db().SaveCurrStageId(6);
  db().SaveMoneyCount(10'000'000);
  db().SaveGemCount(1'000);
  world.Launch();
  world.shop().OpenWindow();

  std::vector<std::string> expectedIds;
  // Seven menus, five sauce levels and two buildings make the fourteen lines expected.
  for (int i = 1; i <= 7; ++i) expectedIds.push_back("add_menu_0" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) expectedIds.push_back("sauce_level_0" + std::to_string(i));
  expectedIds.push_back("buy_building");
  expectedIds.push_back("buy_univ");
  EXPECT_EQ(LineIds(), expectedIds) << "shop items only, in table order";
  EXPECT_EQ(KindOf("add_menu_01"), Kind::Plain) << "no description in the message table";

  const std::vector<std::string> chain = {"sauce_level_01", "sauce_level_02", "sauce_level_03", "sauce_level_04",
                                          "sauce_level_05", "buy_building",   "buy_univ"};
  for (std::size_t bought = 0; bought <= chain.size(); ++bought) {
    SCOPED_TRACE(std::to_string(bought) + " bought");
    for (std::size_t i = 0; i < chain.size(); ++i) {
      SCOPED_TRACE(chain[i]);
      // With 2 bought, items 0 to 2 are open and 3 to 6 locked: the bought ones and just the next.
      // With 0 bought only sauce_level_01 is open.
      if (i <= bought) {
        EXPECT_NE(KindOf(chain[i]), Kind::Locked);
      } else {
        EXPECT_EQ(KindOf(chain[i]), Kind::Locked);
      }
    }
    // The last round only checks that all seven are open; without the break, chain[7] would be
    // read past the end.
    if (bought == chain.size()) break;
    // The chain's lines lie on pages 2 and 3, while each opening starts on page 1, so this presses
    // buttons of lines that are not on show.
    world.Press(kLines + chain[bought] + "/BuyButton");
    world.charWindow().CloseWindow();  // buy_building plays its script and closes the shop
    // Opened anew after every buy, so the next round reads lines made with the latest purchases.
    world.shop().OpenWindow();
  }
  EXPECT_EQ(KindOf("sauce_level_01"), Kind::Detail);
  EXPECT_FALSE(world.At(kLines + "sauce_level_01/BuyButton").GetComponent<Button>()->interactable)
      << "a bought item keeps its line, greyed";
}

// Fourteen items on stage 6 fill three pages of six (the last with two); the pages go round, a buy
// keeps the page and a new opening starts on the first.
TEST_F(ShopWindowTest, PagesOfSixLinesGoRoundAndABuyKeepsThePage) {
  db().SaveCurrStageId(6);
  db().SaveMoneyCount(10'000'000);
  world.Launch();
  world.shop().OpenWindow();
  const std::string pager = "canvas/Windows/ShopWindow/Window/Box/Pager";
  // Reads the label afresh at each call, so it follows every turn of the page.
  auto page = [&] { return world.Text(pager + "/PageLabel"); };
  EXPECT_TRUE(world.Shown(pager));
  EXPECT_EQ(page(), "1/3");
  // Page 1 holds the first six menus, page 2 the seventh menu and the sauces, page 3 the two
  // buildings.
  EXPECT_TRUE(world.Shown(kLines + "add_menu_06"));
  EXPECT_FALSE(world.Shown(kLines + "add_menu_07"));
  EXPECT_FALSE(world.Shown(kLines + "sauce_level_01"));
  // sauce_level_01 is the eighth item and so the second on its page, the same place add_menu_02
  // has on page 1.
  EXPECT_FLOAT_EQ(world.At(kLines + "sauce_level_01").position.y, world.At(kLines + "add_menu_02").position.y)
      << "the second page is laid out like the first";
  world.Press(pager + "/NextButton");
  EXPECT_EQ(page(), "2/3");
  EXPECT_FALSE(world.Shown(kLines + "add_menu_01"));
  EXPECT_TRUE(world.Shown(kLines + "add_menu_07"));
  EXPECT_TRUE(world.Shown(kLines + "sauce_level_01"));
  world.Press(kLines + "sauce_level_01/BuyButton");
  EXPECT_EQ(page(), "2/3");
  EXPECT_TRUE(world.Shown(kLines + "sauce_level_02"));
  world.Press(pager + "/NextButton");
  EXPECT_EQ(page(), "3/3");
  // Going on from page 3 returns to 1, and going back from 1 leads to 3.
  world.Press(pager + "/NextButton");
  EXPECT_EQ(page(), "1/3");
  world.Press(pager + "/PreviousButton");
  EXPECT_EQ(page(), "3/3");
  world.shop().CloseWindow();
  world.shop().OpenWindow();
  EXPECT_EQ(page(), "1/3");
}

// Uses a new save, whose items fit on one page, so the whole pager is hidden and not just its
// buttons.
TEST_F(ShopWindowTest, OnePageHidesThePageButtons) {
  world.Launch();
  world.shop().OpenWindow();
  EXPECT_FALSE(world.Shown("canvas/Windows/ShopWindow/Window/Box/Pager"));
  EXPECT_TRUE(world.Shown(kLines + "Speaker"));
}

TEST_F(ShopWindowTest, PriceLabelsShowWhatTheItemCosts) {
  world.Launch();
  world.shop().OpenWindow();
  // Won only.
  EXPECT_TRUE(world.Shown(kLines + "Speaker/Desc"));
  EXPECT_EQ(world.Text(kLines + "Speaker/Desc"), "₩1,000 ( <color=#B9F673>50% <color=#FFFFFF>버프 )");
  EXPECT_FALSE(world.Shown(kLines + "Speaker/GemCost"));
  // Won and gems; a total buff shows in gold.
  EXPECT_TRUE(world.Shown(kLines + "sign/Desc"));
  EXPECT_EQ(world.Text(kLines + "sign/Desc"), "₩12,000 ( <color=#F3C720>150% <color=#FFFFFF>버프 )");
  EXPECT_TRUE(world.Shown(kLines + "sign/GemCost"));
  EXPECT_EQ(world.Text(kLines + "sign/GemCost"), "x5") << "beside the won price only the count, after the gem icon";
  // Gems only.
  EXPECT_FALSE(world.Shown(kLines + "gem_lamp/Desc"));
  EXPECT_TRUE(world.Shown(kLines + "gem_lamp/GemCost"));
  // With no won price, the buff moves to the gem label. The colour doesn't follow the size of the
  // percentage: 120% is green here, while the sign's 150% is gold.
  EXPECT_EQ(world.Text(kLines + "gem_lamp/GemCost"), "x4 ( <color=#B9F673>120% <color=#FFFFFF>버프 )");

  EXPECT_EQ(world.Text(kLines + "Speaker/Title"), "스피커");
  EXPECT_EQ(world.At(kLines + "Speaker/Image").GetComponent<Image>()->sprite, "ShopItemImages/shop_speaker");
  EXPECT_EQ(KindOf("Speaker"), Kind::Detail);
  EXPECT_EQ(world.Text(kLines + "Speaker/Detail"), "신나는 음악") << "shown as it comes";
}

TEST_F(ShopWindowTest, AutoAvoidItemsDescriptionNamesLevelTwenty) {
  db().SaveCurrStageId(2);
  world.Launch();
  world.shop().OpenWindow();
  EXPECT_EQ(world.Text(kLines + "st02_guard/Detail"), "레벨 20부터 공격을 막아요");
  EXPECT_EQ(LineIds(), std::vector<std::string>{"st02_guard"}) << "the employee is not a shop item";
}

// The sign costs 12,000 won and 5 gems. The cases lie just below and exactly on both limits; with
// both short, the won message comes first, and an exact match is enough to buy.
TEST_F(ShopWindowTest, LinePressChecksWonThenGems) {
  struct Case {
    std::int64_t money;
    std::int64_t gems;
    const char* refusal;  // null: bought
  };
  const Case cases[] = {
      {11'999, 0, "돈이 부족해요!"},
      {11'999, 5, "돈이 부족해요!"},
      {12'000, 4, "보석이 부족해요!"},
      {12'000, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.money) + " won, " + std::to_string(c.gems) + " gems");
    // The world is shared by all cases, so the save is emptied and the game launched again;
    // otherwise an earlier case could affect the next.
    db().RemoveAllGameData();
    db().SaveMoneyCount(c.money);
    db().SaveGemCount(c.gems);
    world.Launch();
    world.shop().OpenWindow();
    world.Press(kLines + "sign/BuyButton");
    EXPECT_EQ(world.error().IsOpen(), c.refusal != nullptr);
    if (c.refusal) {
      EXPECT_EQ(world.error().MessageText(), c.refusal);
    }
    // The mission is clear only when the item was bought, so a refusal may not mark it.
    EXPECT_EQ(gc().missionInfos.At("sign").isClear, c.refusal == nullptr);
  }
}

// A booster costs 2 gems: with 1 the buy is refused and the count stays 0, with 2 it succeeds and
// leaves none.
TEST_F(ShopWindowTest, BoosterOfferAndItsGemCheck) {
  db().SaveGemCount(1);
  db().SaveBoosterCount(0);
  world.Launch();
  world.shop().OpenWindow();
  EXPECT_EQ(world.Text(kBottom + "BoosterLabel"), "부스터 (x10sp)");
  EXPECT_EQ(world.Text(kBottom + "BoosterCost"), "x2");

  world.Press(kBottom + "BoosterBuyButton");
  EXPECT_TRUE(world.error().IsOpen());
  EXPECT_EQ(world.error().MessageText(), "보석이 부족해요!");
  EXPECT_EQ(gc().boosterCount, 0);
  // Closed here, so an open error window after the second press could come only from that press.
  world.error().OnOkButtonClick();

  // Set in the running game and not in the save, which was already read at launch.
  gc().gemCount = 2;
  world.Press(kBottom + "BoosterBuyButton");
  EXPECT_FALSE(world.error().IsOpen());
  EXPECT_EQ(gc().boosterCount, 1);
  EXPECT_EQ(gc().gemCount, 0);
  EXPECT_EQ(db().LoadBoosterCount(), 1);
}

// Twelve gems are used up exactly: one for the exchange and eleven for the ten tickets and the
// single one. The last press then finds none and is refused.
TEST_F(ShopWindowTest, ExchangeAndTicketButtonsCallTheGame) {
  db().SaveGemCount(12);
  world.Launch();
  world.shop().OpenWindow();
  world.Frame();  // the exchange label fills its placeholders when it starts
  EXPECT_EQ(world.Text(kBottom + "ExchangeLabel"), "보석 1개 → ₩1,000");

  world.Press(kBottom + "ExchangeButton");
  EXPECT_EQ(gc().moneyCount, 1000);
  world.Press(kBottom + "TicketButton10");
  EXPECT_EQ(gc().ticketCount, 10);
  world.Press(kBottom + "TicketButton01");
  EXPECT_EQ(gc().ticketCount, 11);
  EXPECT_EQ(gc().gemCount, 0);
  world.Press(kBottom + "TicketButton01");
  EXPECT_EQ(world.error().MessageText(), "보석이 부족해요!");
  // The refused press must leave the saved count at 11, the same as in the game.
  EXPECT_EQ(db().LoadTicketCount(), 11);
}

}  // namespace
}  // namespace stall
