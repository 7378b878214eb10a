// What the player is shown about buying, in the whole game scene on the shipped layout and tables:
// marks on the heads-up display's buttons, bright and dimmed buy buttons, the time to afford under a
// scripted pace of taps, the shop's wallet, mission progress, the mukbang level's gain and the empty
// booster button. The headless engine; taps go in as real pointer events on the stall.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "scenes/GameProgram.h"

namespace stall {
namespace {

const std::string kShopLines = "canvas/Windows/ShopWindow/Window/Box/Lines/";
const std::string kLevelup = "canvas/Windows/LevelupWindow/Window/Box/";

class HelpForBuyingTest : public ::testing::Test {
 protected:
  // Stage `stage` with its opening seen, `money` won and `gems` gems.
  void Start(std::int64_t money, std::int64_t gems = 0, std::int32_t stage = 1) {
    GameProgram& program = P();
    program.store().SetBool("is_char_script_done_st01_start", true);
    program.store().SetBool("is_char_script_done_st06_start", true);
    program.store().SetBool("is_short_cut_done_start", true);
    program.store().SetInt("db_curr_stage_id", stage);
    program.store().SetLong("db_money_count", money);
    program.store().SetLong("db_gem_count", gems);
    program.Start("StartScene");
    Call("startSceneController.OnStartButtonClick");
    Frames(10);
  }
  // A new program on a new save: the save store is one per process, so the old one goes first.
  GameProgram& Fresh() {
    program_.reset();
    program_ = std::make_unique<GameProgram>();
    return *program_;
  }
  GameProgram& P() { return program_ ? *program_ : Fresh(); }
  void Call(const std::string& action) { P().engine().CurrentScene()->Actions().Invoke(action, {}); }
  Node& At(const std::string& path) { return P().engine().CurrentScene()->Require(path); }
  bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
  std::string Text(const std::string& path) {
    Node& node = At(path);
    return node.IsActiveInHierarchy() ? node.GetComponent<Label>()->PlainText() : "";
  }
  // Taps on the stall at `perSecond` for `seconds`: a press, its release the next frame.
  void TapFor(double seconds, int perSecond) {
    GameProgram& program = P();
    const int framesPerTap = 60 / perSecond;
    const Vec2 size = program.engine().ScreenSize();
    const Vec2 centre{size.x * 0.5f, size.y * 0.5f};
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      if (frame % framesPerTap == 0) program.engine().GetInput().Push({0, PointerPhase::Down, centre});
      if (frame % framesPerTap == 1) program.engine().GetInput().Push({0, PointerPhase::Up, centre});
      Frames(1);
    }
  }
  std::string Sprite(const std::string& path) { return At(path).GetComponent<Image>()->sprite; }
  std::int64_t Money() { return P().store().GetLong("db_money_count"); }
  void Frames(int count) { P().Frames(count); }

  LogCapture quiet;
  std::unique_ptr<GameProgram> program_;
};

TEST_F(HelpForBuyingTest, TheHudMarksAWindowExactlyWhenSomethingInsideCanBePaid) {
  // Stage 1: the first main level costs 300 won, the speaker 1,200; nothing is paid in gems alone.
  struct Case {
    std::int64_t money;
    bool levelupMark;
    bool shopMark;
  };
  for (const Case& c : std::vector<Case>{{0, false, false}, {299, false, false}, {300, true, false}, {1200, true, true}}) {
    SCOPED_TRACE(c.money);
    Fresh();
    Start(c.money);
    EXPECT_EQ(Shown("canvas/HUD/LevelupButton/AffordMark"), c.levelupMark);
    EXPECT_EQ(Shown("canvas/HUD/ShopButton/AffordMark"), c.shopMark);
  }
}

TEST_F(HelpForBuyingTest, ATapThatPaysForSomethingLightsItsMark) {
  Start(295);
  EXPECT_FALSE(Shown("canvas/HUD/LevelupButton/AffordMark"));
  TapFor(1.0, 4);
  EXPECT_GE(Money(), 300);
  EXPECT_TRUE(Shown("canvas/HUD/LevelupButton/AffordMark"));
}

TEST_F(HelpForBuyingTest, TheTimeToAffordFollowsTheScriptedPaceAndGoesQuietWhenTappingStops) {
  // 10 won a tap on stage 1. After half a minute at `perSecond`, the dearer items need
  // (price - money) / (perSecond x 10) seconds.
  struct Case {
    int perSecond;
    const char* speaker;  // 1,200 won
    const char* sugar;    // 3,500 won
    const char* mold;     // 11,000 won
  };
  const std::vector<Case> cases = {
      {4, "", "약 1분 후", "약 4분 후"},           // money 1,200: paid, 57 s and 245 s
      {2, "약 30초 후", "약 2분 후", "약 9분 후"},  // money 600: 30 s, 145 s and 520 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perSecond);
    Fresh();
    Start(0);
    TapFor(30.0, c.perSecond);
    EXPECT_EQ(Money(), 10 * 30 * c.perSecond);
    Call("shopWindow.OpenWindow");
    Frames(2);
    EXPECT_EQ(Text(kShopLines + "st01_sugar/Estimate"), c.sugar);
    EXPECT_EQ(Text(kShopLines + "st01_mold/Estimate"), c.mold);
    EXPECT_EQ(Text(kShopLines + "Speaker/Estimate"), c.speaker);
    EXPECT_TRUE(At(kShopLines + "st01_sugar/BuyButton").GetComponent<Button>()->interactable)
        << "short of money the button still answers, with the refusal";
    Call("shopWindow.CloseWindow");
    Frames(31 * 60);
    Call("shopWindow.OpenWindow");
    Frames(2);
    EXPECT_EQ(Text(kShopLines + "st01_mold/Estimate"), "")
        << "no taps of the player's own for half a minute (the streamer's idle taps go on): no guess";
  }
}

TEST_F(HelpForBuyingTest, TheLevelupWindowShowsTheTimeOnlyForALevelShortOfMoney) {
  Start(0);
  TapFor(30.0, 3);  // 900 won: the main level (300) is paid, the gem level (3,000) is not
  Call("levelupWindow.OpenWindow");
  Frames(2);
  EXPECT_EQ(Text(kLevelup + "MainBox/Estimate"), "");
  EXPECT_EQ(Text(kLevelup + "GemBox/Estimate"), "약 1분 후");  // 2,100 won at 30 a second: 70 s
}

TEST_F(HelpForBuyingTest, TheShopShowsTheWalletAndGemPricesCarryTheGemIcon) {
  Start(12345, 7);
  Call("shopWindow.OpenWindow");
  Frames(2);
  EXPECT_EQ(Text("canvas/Windows/ShopWindow/Window/Box/Wallet/Money"), "12,345");
  EXPECT_EQ(Text("canvas/Windows/ShopWindow/Window/Box/Wallet/Gems"), "x7");
  EXPECT_TRUE(Shown(kShopLines + "st01_sign/GemIcon"));
  EXPECT_EQ(Text(kShopLines + "st01_sign/GemCost"), "x5");
  EXPECT_FALSE(Shown(kShopLines + "Speaker/GemIcon")) << "no gem price, no icon";

  // 12,345 won pays the speaker and the mold; the sign wants 28,000 won: its button is the grey
  // one, still pressable, and its label still reads.
  EXPECT_EQ(Sprite(kShopLines + "Speaker/BuyButton"), "UI/button_primary");
  EXPECT_EQ(Sprite(kShopLines + "st01_mold/BuyButton"), "UI/button_primary");
  EXPECT_EQ(Sprite(kShopLines + "st01_sign/BuyButton"), "UI/button_disabled");
  EXPECT_TRUE(At(kShopLines + "st01_sign/BuyButton").GetComponent<Button>()->interactable);
}

TEST_F(HelpForBuyingTest, MissionsShowHowFarAGroupHasCome) {
  Start(0);
  Call("missionWindow.OpenWindow");
  Frames(2);
  std::vector<std::string> progress;
  Node& lines = At("canvas/Windows/MissionWindow/Window/Box/Lines");
  for (std::size_t i = 0; i < lines.ChildCount(); ++i) {
    Node* progressNode = lines.Child(i)->Find("Progress");
    if (!progressNode || lines.Child(i)->IsDestroyed()) continue;
    progress.push_back(progressNode->IsActiveInHierarchy() ? progressNode->GetComponent<Label>()->PlainText() : "");
  }
  // Stage 1: four shop items, one employee (nothing to count), the main level to 40.
  EXPECT_EQ(progress, (std::vector<std::string>{"0/4", "", "Lv.0/40"}));
}

TEST_F(HelpForBuyingTest, TheFirstMukbangLevelSaysWhatItGives) {
  Start(0, 0, 6);
  Call("levelupWindow.OpenWindow");
  Frames(2);
  EXPECT_EQ(Text(kLevelup + "MukbangBox/Desc"), "한 접시 30번 → 30번");
  EXPECT_TRUE(Shown(kLevelup + "MukbangBox/GemIcon"));
}

TEST_F(HelpForBuyingTest, TheBoosterButtonWithNoBoosterOpensTheShopThatSellsThem) {
  P().store().SetInt("booster_count", 0);
  Start(0);
  Call("gameUIController.OnBoosterButtonClick");
  Frames(2);
  EXPECT_TRUE(Shown("canvas/Windows/ShopWindow/Window"));
}

}  // namespace
}  // namespace stall
