/*
 * Checks how the level-up window shows the main, gem and mukbang levels and how the main and gem
 * upgrades spend money. A LevelupScene builds the window, its three boxes and an error window, and
 * gives the game short level tables. Tests set levels or money on the game and call Init. They
 * then refresh or open the window to read the boxes, or call a click handler and look at the game,
 * the save and the error window. The level tables' limits are static, so each scene sets them
 * again.
 */
#include "features/levelup/LevelupWindow.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/widgets/ButtonController.h"
#include "features/levelup/LevelupBox.h"
#include "engine/widgets/MessageWindow.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// The cost is the price of reaching this level, and the buff is what the level gives. A box at
// level 0 therefore shows level 1's 150% and 1,000 won.
PlayerLevelInfo Main(std::int32_t level, std::int32_t buff, std::int64_t cost) {
  PlayerLevelInfo info;
  info.level = level;
  info.buff = buff;
  info.cost = cost;
  return info;
}
// The percent is already in percent units: 0.5 is shown as 0.500%, not as 50%.
GemLevelInfo Gem(std::int32_t level, float percent, std::int64_t cost) {
  GemLevelInfo info;
  info.level = level;
  info.percent = percent;
  info.cost = cost;
  return info;
}
// Here a higher level lowers the number, as fewer clicks finish a plate, and the price is in gems
// instead of money.
MukbangLevelInfo Mukbang(std::int32_t level, std::int32_t reqClickCount, std::int32_t gemCost) {
  MukbangLevelInfo info;
  info.level = level;
  info.reqClickCount = reqClickCount;
  info.gemCost = gemCost;
  return info;
}

// The window with its three boxes, each box's button greyed through a ButtonController, and
// an error window; the game has three main levels, three gem-luck levels and three mukbang levels.
struct LevelupScene : UiGameFixture {
  // Boxes and the error window are built before the window is configured, because its settings
  // refer to them by path.
  LevelupScene() {
    // The node starts inactive and is also the component's own "window" part, so OpenWindow has to
    // switch on the node the component sits on.
    Node& windowNode = Child(root(), "LevelupWindow", false);
    LabelAt(windowNode, "Stage");
    for (const char* name : {"Main", "Gem", "Mukbang"}) MakeBox(windowNode, name);
    Node& errorNode = Child(root(), "ErrorWindow", false);
    LabelAt(errorNode, "Message");
    error = errorNode.AddComponent<MessageWindow>();
    ConfigureFrom(*error, root(), errorNode, {{"messageLabel", "ErrorWindow/Message"}});

    window = windowNode.AddComponent<LevelupWindow>();
    ConfigureFrom(*window, root(), windowNode,
                  {{"window", "LevelupWindow"},
                   {"stageLabel", "LevelupWindow/Stage"},
                   {"mainLevelupBox", "LevelupWindow/Main"},
                   {"gemLevelupBox", "LevelupWindow/Gem"},
                   {"mbLevelupBox", "LevelupWindow/Mukbang"},
                   {"errorMessageWindow", "ErrorWindow"}});

    // Each table begins with a free level 0, the state before any upgrade. Three entries therefore
    // mean a top level of 2, which MAX_LEVEL has to match.
    game->playerLevelInfos = LevelChain<PlayerLevelInfo>({Main(0, 100, 0), Main(1, 150, 1000), Main(2, 1234, 2'500'000)});
    PlayerLevelInfo::MAX_LEVEL = 2;
    game->gemLevelInfos = LevelChain<GemLevelInfo>({Gem(0, 0.1f, 0), Gem(1, 0.5f, 5000), Gem(2, 1.25f, 1'234'567)});
    GemLevelInfo::MAX_LEVEL = 2;
    game->mukbangLevelInfos = LevelChain<MukbangLevelInfo>({Mukbang(0, 30, 0), Mukbang(1, 27, 5), Mukbang(2, 20, 12)});
    MukbangLevelInfo::MAX_LEVEL = 2;
    // Equal to level 0's click count, the highest in the table.
    MukbangLevelInfo::MAX_CLICK_COUNT = 30;
    // The refusal text comes from the game's messages, so the tests expect this exact string in
    // the error window.
    AddMessage(*game, "req_money", "돈이 부족합니다");
    game->levelupWindow = window;
  }

  // Builds one box under the given parent. The paths start at "LevelupWindow/", so the parent has
  // to be that node.
  void MakeBox(Node& parent, const std::string& name) {
    Node& boxNode = Child(parent, name);
    const std::string p = "LevelupWindow/" + name + "/";
    LabelAt(boxNode, "Title");
    SliderAt(boxNode, "Bar");
    LabelAt(boxNode, "Desc");
    LabelAt(boxNode, "Cost");
    Node& buttonNode = Child(boxNode, "Upgrade");
    buttonNode.AddComponent<Button>();
    buttonNode.AddComponent<Image>();
    // Sits on the same node as the Button and Image and is configured with an empty object, so it
    // runs on its defaults.
    auto* controller = buttonNode.AddComponent<ButtonController>();
    ConfigureFrom(*controller, root(), buttonNode, nlohmann::json::object());
    auto* box = boxNode.AddComponent<LevelupBox>();
    ConfigureFrom(*box, root(), boxNode,
                  {{"titleLabel", p + "Title"},
                   {"slider", p + "Bar"},
                   {"descLabel", p + "Desc"},
                   {"costLabel", p + "Cost"},
                   {"upgradeButton", p + "Upgrade"}});
  }

  // Holds copies of what a box showed at one moment. After another refresh the view has to be
  // taken again.
  struct BoxView {
    std::string title, desc, cost;
    float bar;
    bool interactable;
  };
  static BoxView View(const LevelupBox& box) {
    return {box.titleLabel->Text(), box.descLabel->Text(), box.costLabel->Text(), box.slider->Value(),
            box.upgradeButton->interactable};
  }

  LevelupWindow* window = nullptr;
  MessageWindow* error = nullptr;
};

TEST(LevelupWindowTest, MainBoxAtEachLevel) {
  struct Case {
    std::int32_t level;
    const char* title;
    const char* desc;
    const char* cost;
    float bar;
    bool interactable;
  };
  // Below the top, a box shows the next level's buff and price; at the top it shows its own buff,
  // no price and a dead button. The bar is level / top level, so level 1 of 2 gives 0.5.
  const Case cases[] = {
      {0, "호떡 Lv.0", "다음레벨 <color=#F5CA65>150%", "₩ 1,000", 0.0f, true},
      {1, "호떡 Lv.1", "다음레벨 <color=#F5CA65>1,234%", "₩ 2,500,000", 0.5f, true},
      {2, "호떡 Lv.2", "MAX <color=#F5CA65>1,234%", "", 1.0f, false},
  };
  for (const Case& c : cases) {
    LevelupScene s;
    s.game->stageId = 3;
    s.game->playerLevel = c.level;
    s.window->Init(s.game);
    s.window->OpenWindow();
    const auto view = LevelupScene::View(*s.window->mainLevelupBox);
    EXPECT_EQ(view.title, c.title);
    EXPECT_EQ(view.desc, c.desc);
    EXPECT_EQ(view.cost, c.cost);
    EXPECT_FLOAT_EQ(view.bar, c.bar);
    EXPECT_EQ(view.interactable, c.interactable) << "level " << c.level;
    EXPECT_TRUE(s.window->window->IsActiveSelf());
  }
}

TEST(LevelupWindowTest, GemBoxShowsThreeDecimals) {
  LevelupScene s;
  s.window->Init(s.game);
  // Set after Init, so the box has to be refreshed explicitly before it is read.
  s.game->gemLevel = 0;
  s.window->RefreshGemLevelup();
  auto view = LevelupScene::View(*s.window->gemLevelupBox);
  EXPECT_EQ(view.title, "보석 발견 확률 Lv.0");
  EXPECT_EQ(view.desc, "다음레벨 <color=#B9F673>0.500%");
  EXPECT_EQ(view.cost, "₩ 5,000");
  EXPECT_TRUE(view.interactable);

  s.game->gemLevel = 2;
  s.window->RefreshGemLevelup();
  view = LevelupScene::View(*s.window->gemLevelupBox);
  // At the top the box shows the current 1.250% after MAX, as there is no next level to announce.
  EXPECT_EQ(view.desc, "MAX <color=#B9F673>1.250%");
  EXPECT_EQ(view.cost, "");
  EXPECT_FALSE(view.interactable);
}

TEST(LevelupWindowTest, MukbangBoxOnlyOnTheLastStage) {
  LevelupScene s;
  s.game->stageId = 5;
  s.window->Init(s.game);
  s.window->Refresh();
  EXPECT_FALSE(s.window->mbLevelupBox->GetNode()->IsActiveSelf());

  s.game->stageId = 6;
  // Init runs again after the stage change, and the stage label is expected to be right before any
  // Refresh.
  s.window->Init(s.game);
  EXPECT_EQ(s.window->stageLabel->Text(), "Stage 06");
  s.game->mukbangLevel = 0;
  s.window->Refresh();
  EXPECT_TRUE(s.window->mbLevelupBox->GetNode()->IsActiveSelf());
  auto view = LevelupScene::View(*s.window->mbLevelupBox);
  EXPECT_EQ(view.title, "먹방 Lv.0");
  // Shows the current count and the next one, 30 and 27, with level 1's price of 5 gems. At the
  // top a single count remains, and the cost reads MAX where the main and gem boxes leave it
  // empty.
  EXPECT_EQ(view.desc, "한 접시 30번 → <color=#B9F673>27번");
  EXPECT_EQ(view.cost, "x5");
  EXPECT_TRUE(view.interactable);

  s.game->mukbangLevel = 2;
  s.window->RefreshMukbangLevelup();
  view = LevelupScene::View(*s.window->mbLevelupBox);
  EXPECT_EQ(view.desc, "한 접시 20번");
  EXPECT_EQ(view.cost, "MAX");
  EXPECT_FALSE(view.interactable);
}

TEST(LevelupWindowTest, UpgradeWithExactlyThePriceBuysAndOneWonLessIsRefused) {
  LevelupScene s;
  s.window->Init(s.game);
  // One won below level 1's price of 1,000. The refusal has to leave both level and money alone.
  s.game->moneyCount = 999;
  s.window->OnMainUpgradeClick();
  EXPECT_EQ(s.game->playerLevel, 0);
  EXPECT_EQ(s.game->moneyCount, 999);
  EXPECT_TRUE(s.error->IsOpen());
  EXPECT_EQ(s.error->MessageText(), "돈이 부족합니다");
  // Closes the refusal, so that the closed error window after the next click says something about
  // that purchase.
  s.error->OnOkButtonClick();

  s.game->moneyCount = 1000;
  s.window->OnMainUpgradeClick();
  EXPECT_EQ(s.game->playerLevel, 1);
  EXPECT_EQ(s.game->moneyCount, 0);
  // The purchase has to reach the save as well as the running game.
  EXPECT_EQ(GameDB::GetInstance().LoadMoneyCount(), 0);
  EXPECT_FALSE(s.error->IsOpen());
  EXPECT_EQ(s.window->mainLevelupBox->titleLabel->Text(), "달고나 Lv.1") << "the game refreshes the box it bought through";

  // Exactly the first gem level's price. The second click finds 0 won against 1,234,567 and is
  // refused.
  s.game->moneyCount = 5000;
  s.window->OnGemUpgradeClick();
  EXPECT_EQ(s.game->gemLevel, 1);
  EXPECT_EQ(s.game->moneyCount, 0);
  s.window->OnGemUpgradeClick();
  EXPECT_EQ(s.game->gemLevel, 1);
  EXPECT_EQ(s.error->MessageText(), "돈이 부족합니다");
}

TEST(LevelupWindowTest, UpgradeAtTheTopDoesNothing) {
  LevelupScene s;
  s.window->Init(s.game);
  s.game->playerLevel = 2;
  s.game->gemLevel = 2;
  // With no money, a purchase attempt would open the error window. Its staying closed shows that
  // the top level is handled before the price is considered.
  s.game->moneyCount = 0;
  s.window->OnMainUpgradeClick();
  s.window->OnGemUpgradeClick();
  EXPECT_FALSE(s.error->IsOpen());
  EXPECT_EQ(s.game->playerLevel, 2);
  EXPECT_EQ(s.game->gemLevel, 2);
}

}  // namespace
}  // namespace stall::testing
