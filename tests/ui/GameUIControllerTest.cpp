/*
 * Checks what the heads-up display shows for a given game state: counters, subscriber buff,
 * broadcast slider and the controls that appear only under certain conditions. Each test builds
 * its own scene, sets fields on the game, calls Init and then reads the nodes. Later changes to
 * the game reach the display only when the test calls the matching refresh method, which lets each
 * refresh be checked alone.
 */
#include "ui/GameUIController.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "data/SubscriberInfo.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// The heads-up display's controls, set up as the game layout does, and a game on stage 6.
struct HudScene : UiGameFixture {
  // Nodes come first because ConfigureFrom looks them up by path. The game starts on stage 6 with
  // two subscriber steps: 110% from 1,000 and 150% from 100,000. MAX_BUFF is static and matches
  // the top step, which is what makes the text say MAX.
  HudScene() {
    Node& hud = Child(root(), "HUD");
    for (const char* name : {"StageNumber", "StageName", "Money", "Gem", "Ticket", "OnAirTime"}) LabelAt(hud, name);
    Child(hud, "OnAir");
    Node& box = Child(hud, "SubscriberBox");
    LabelAt(box, "Buff");
    LabelAt(box, "Count");
    SliderAt(hud, "OnAirSlider");
    ButtonAt(hud, "NextStage");
    Child(hud, "Loading");
    Child(hud, "StagePlate");
    hudController = hud.AddComponent<GameUIController>();
    ConfigureFrom(*hudController, root(), hud,
                  {{"stageNumberLabel", "HUD/StageNumber"},
                   {"stageNameLabel", "HUD/StageName"},
                   {"moneyLabel", "HUD/Money"},
                   {"gemLabel", "HUD/Gem"},
                   {"ticketLabel", "HUD/Ticket"},
                   {"onAirButton", "HUD/OnAir"},
                   {"subscriberBox", "HUD/SubscriberBox"},
                   {"subscriberBuffLabel", "HUD/SubscriberBox/Buff"},
                   {"subscriberCountLabel", "HUD/SubscriberBox/Count"},
                   {"onAirSlider", "HUD/OnAirSlider"},
                   {"onAirTimeLabel", "HUD/OnAirTime"},
                   {"nextStageUI", "HUD/NextStage"},
                   {"loadingPanel", "HUD/Loading"},
                   {"stagePlate", "HUD/StagePlate"}});
    game->stageId = 6;
    game->subscriberInfos = {Subscribers(1000, 110), Subscribers(100000, 150)};
    SubscriberInfo::MAX_BUFF = 150;
  }
  static SubscriberInfo Subscribers(std::int32_t count, std::int32_t buff) {
    SubscriberInfo info;
    info.subscriberCount = count;
    info.clickBuff = buff;
    return info;
  }
  std::string Text(const char* path) { return root().Find(path)->GetComponent<Label>()->Text(); }
  // Reads the node's own flag and ignores its parents, so a hidden parent would not make this
  // false.
  bool Shown(const char* path) { return root().Find(path)->IsActiveSelf(); }

  GameUIController* hudController = nullptr;
};

TEST(GameUIControllerTest, InitShowsEveryCounterInKoreanUnits) {
  HudScene s;
  // Units change every four digits: 1 | 2345 | 6789 | 0123 | 4567. The 0123 group must lose its
  // leading zero and read 123만.
  s.game->moneyCount = 12'345'678'901'234'567;
  s.game->gemCount = 123'456;
  s.game->ticketCount = 7;
  s.game->subscriberCount = 1'234'567;
  s.hudController->Init(s.game);
  EXPECT_EQ(s.Text("HUD/Money"), "1경 2,345조 6,789억 123만 4,567");
  EXPECT_EQ(s.Text("HUD/Gem"), "x12만 3,456");
  EXPECT_EQ(s.Text("HUD/Ticket"), "x7");
  EXPECT_EQ(s.Text("HUD/StageNumber"), "Stage.6");
  EXPECT_EQ(s.Text("HUD/StageName"), "떡볶이 가게");
  EXPECT_EQ(s.Text("HUD/SubscriberBox/Count"), "1,234,567");
  EXPECT_EQ(s.Text("HUD/SubscriberBox/Buff"), "<color=#F7CF6B>150% <color=#ffffff>MAX Buff");
  EXPECT_FLOAT_EQ(s.hudController->onAirSlider->Value(), 1.0f) << "a new scene starts with the broadcast ready";
  EXPECT_FALSE(s.Shown("HUD/OnAirTime"));
  EXPECT_FALSE(s.Shown("HUD/Loading"));
}

TEST(GameUIControllerTest, MoneyLabelShowsTheValuePassedVerbatim) {
  HudScene s;
  s.hudController->Init(s.game);
  // A count that differs from the argument shows that the label prints what it is given and does
  // not read the game's own money.
  s.game->moneyCount = 5;
  s.hudController->RefreshMoneyLabel(100'000);
  EXPECT_EQ(s.Text("HUD/Money"), "10만 ") << "the trailing blank of a zero lowest unit stays";
  s.hudController->RefreshMoneyLabel(99'999);
  EXPECT_EQ(s.Text("HUD/Money"), "99,999");
}

TEST(GameUIControllerTest, OnAirButtonNeedsTheLastStageAndLevelThirty) {
  struct Case {
    std::int32_t stageId;
    std::int32_t level;
    bool shown;
  };
  // Level 30 is enough by itself, 29 is one short, and stage 5 shows that the level does not help
  // before stage 6.
  for (const Case c : {Case{6, 30, true}, Case{6, 29, false}, Case{5, 30, false}, Case{6, 31, true}}) {
    HudScene s;
    s.game->stageId = c.stageId;
    s.game->playerLevel = c.level;
    s.hudController->Init(s.game);
    EXPECT_EQ(s.Shown("HUD/OnAir"), c.shown) << "stage " << c.stageId << " level " << c.level;
  }
}

TEST(GameUIControllerTest, SubscriberBoxAndBuffText) {
  HudScene s;
  s.game->stageId = 5;
  s.hudController->Init(s.game);
  EXPECT_FALSE(s.Shown("HUD/SubscriberBox"));

  s.game->stageId = 6;
  // 5,000 lies between the two steps, so the lower one applies: 110%, without MAX.
  s.game->subscriberCount = 5000;
  s.hudController->RefreshSubscriberBox();
  EXPECT_TRUE(s.Shown("HUD/SubscriberBox"));
  EXPECT_EQ(s.Text("HUD/SubscriberBox/Buff"), "<color=#F7CF6B>110% <color=#ffffff>Buff");
  EXPECT_EQ(s.Text("HUD/SubscriberBox/Count"), "5,000");
}

TEST(GameUIControllerTest, SliderFollowsTheCoolDown) {
  HudScene s;
  s.hudController->Init(s.game);
  // The slider is the share of 120 already waited: 60 left gives (120 - 60) / 120 = 0.5. Zero or
  // less must stay at 1, and INT32_MIN checks that the sum does not overflow, as 120 - INT32_MIN
  // does not fit in 32 bits.
  const std::pair<std::int32_t, float> cases[] = {{120, 0.0f}, {60, 0.5f}, {0, 1.0f}, {-5, 1.0f}, {INT32_MIN, 1.0f}};
  for (const auto& [remain, value] : cases) {
    s.hudController->RefreshOnAirSlider(remain);
    EXPECT_FLOAT_EQ(s.hudController->onAirSlider->Value(), value) << remain;
  }
}

TEST(GameUIControllerTest, NextStageControlHidesDuringABroadcast) {
  HudScene s;
  // A single uncleared mission keeps the control hidden after Init. Clearing it below is what the
  // control waits for, so the broadcast mode is then the only thing still hiding it.
  MissionInfo mission;
  mission.missionId = "m1";
  mission.missionGroupNo = 1;
  s.game->missionInfos.Insert("m1", mission);
  s.hudController->Init(s.game);
  EXPECT_FALSE(s.Shown("HUD/NextStage"));

  s.game->missionInfos.At("m1").isClear = true;
  s.game->isMukbangMode = true;
  s.hudController->RefreshNextStageUI();
  EXPECT_FALSE(s.Shown("HUD/NextStage"));
  s.game->isMukbangMode = false;
  s.hudController->RefreshNextStageUI();
  EXPECT_TRUE(s.Shown("HUD/NextStage"));
}

TEST(GameUIControllerTest, GameVisibleTogglesBothTitleLabelsAndTheirPlate) {
  HudScene s;
  s.hudController->Init(s.game);
  s.hudController->SetGameVisible(false);
  EXPECT_FALSE(s.Shown("HUD/StageNumber"));
  EXPECT_FALSE(s.Shown("HUD/StageName"));
  EXPECT_FALSE(s.Shown("HUD/StagePlate"));
  s.hudController->SetGameVisible(true);
  EXPECT_TRUE(s.Shown("HUD/StageNumber"));
  EXPECT_TRUE(s.Shown("HUD/StageName"));
  EXPECT_TRUE(s.Shown("HUD/StagePlate"));
}

}  // namespace
}  // namespace stall::testing
