// Fair attacks in the whole game scene: under every kind of cover (a window, a question, a popup,
// story lines, a booster) the countdown holds and no attack lands or plays out, and once the
// playfield is clear the attack comes no sooner than the warning time. Hiring the stage's employee
// while the avoid buttons are up avoids that attack.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/store/MemoryStore.h"
#include "play/AttackerAvoidController.h"
#include "reliability/HeadlessGame.h"
#include "engine/widgets/PopupWindow.h"

namespace stall::testing {
namespace {

// Stage 1: a 30-second countdown and one avoid button.
class AttackHold : public ::testing::Test {
 public:
  AttackHold() {
    for (const char* line : {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                             "store set db_money_count long 0", "store set db_gem_count long 1000",
                             "store set stage_main_level_1 int 20", "store set booster_count int 3",
                             "store set is_auto_click_enabled bool false",
                             "store set is_char_script_done_st01_start bool true",
                             "store set is_short_cut_done_start bool true", "scene GameScene"}) {
      Run(line);
    }
  }

  void Run(const std::string& line) { ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output(); }
  Scene& scene() { return *game.engine().CurrentScene(); }
  AttackerAvoidController& avoid() {
    return *scene().Require("AttackAvoid").GetComponent<AttackerAvoidController>();
  }
  GameController& gc() { return *GameController::GetInstance(); }
  bool Active(const std::string& path) { return scene().Require(path).IsActiveInHierarchy(); }
  // Seconds of play until the next attack comes (its buttons light up), at most limit.
  double SecondsToAttack(double limit) {
    double waited = 0.0;
    while (!avoid().IsAttackUnderWay() && waited < limit) {
      Run("frames 1");
      waited += 1.0 / 30.0;
    }
    return waited;
  }

  MemoryStore store;
  HeadlessGame game{store};
};

struct Cover {
  const char* name;
  std::function<void(AttackHold&)> open;
  std::function<void(AttackHold&)> close;
};

void PressUntilClosed(AttackHold& t, const std::string& press, const std::string& window) {
  for (int i = 0; i < 30 && t.Active(window); ++i) t.Run(press);
}

std::vector<Cover> Covers() {
  return {
      {"level-up window", [](AttackHold& t) { t.Run("press canvas/HUD/LevelupButton"); },
       [](AttackHold& t) { t.Run("press canvas/Windows/LevelupWindow/Window/Box/CloseButton"); }},
      {"shop", [](AttackHold& t) { t.Run("press canvas/HUD/ShopButton"); },
       [](AttackHold& t) { t.Run("press canvas/Windows/ShopWindow/Window/Box/CloseButton"); }},
      {"advert question", [](AttackHold& t) { t.Run("press canvas/HUD/AdButton"); },
       [](AttackHold& t) { t.Run("press canvas/OkMessageWindow/Window/Box/CloseButton"); }},
      {"story lines", [](AttackHold& t) { t.Run("call charScriptPlayer.Play st01_employ_hello"); },
       [](AttackHold& t) {
         PressUntilClosed(t, "press canvas/CharMessageWindow/Window", "canvas/CharMessageWindow/Window");
       }},
      {"popup", [](AttackHold& t) { PopupWindow::Show(t.scene(), "WarningDialog", "?"); },
       [](AttackHold& t) {
         for (PopupWindow* popup : PopupWindow::OpenPopups(t.scene())) popup->Answer(PopupResultType::None);
       }},
  };
}

TEST_F(AttackHold, EveryCoverHoldsTheCountdownAndNoAttackLandsUnderIt) {
  for (const Cover& cover : Covers()) {
    SCOPED_TRACE(cover.name);
    Run("wait 10.5");
    const std::int32_t before = avoid().attackTimerTime;
    cover.open(*this);
    Run("frames 1");
    EXPECT_TRUE(avoid().isHeld);
    Run("wait 45");
    EXPECT_EQ(avoid().attackTimerTime, before) << "the countdown moved under the cover";
    EXPECT_FALSE(avoid().IsAttackUnderWay());
    EXPECT_FALSE(gc().isClickerOff) << "an attack landed under the cover";
    cover.close(*this);
    Run("frames 1");
    EXPECT_FALSE(avoid().isHeld);
    EXPECT_NEAR(SecondsToAttack(60.0), 30 - before, 1.05);
    // Let it fail and the penalty pass, for a fresh countdown in the next case.
    Run("wait 6");
    ASSERT_FALSE(gc().isClickerOff);
  }
}

TEST_F(AttackHold, ACoverNearTheEndResumesWithTheWarningTimeLeft) {
  const std::vector<double> coveredAt = {26.5, 28.2, 29.7};
  for (const Cover& cover : Covers()) {
    for (double at : coveredAt) {
      SCOPED_TRACE(std::string(cover.name) + " at " + std::to_string(at));
      Run("wait " + std::to_string(at));
      cover.open(*this);
      Run("wait 3");
      cover.close(*this);
      Run("frames 1");
      const std::int32_t left = avoid().attackInterval - avoid().attackTimerTime;
      EXPECT_GE(left, AttackerAvoidController::WARNING_SECONDS);
      EXPECT_GE(SecondsToAttack(10.0), AttackerAvoidController::WARNING_SECONDS - 0.05);
      Run("wait 6");
      ASSERT_FALSE(gc().isClickerOff);
    }
  }
}

TEST_F(AttackHold, ACoverOverLitButtonsCallsTheAttackOffAndItComesAgainAfterTheWarning) {
  for (const Cover& cover : Covers()) {
    SCOPED_TRACE(cover.name);
    SecondsToAttack(40.0);
    ASSERT_TRUE(avoid().IsAttackUnderWay());
    cover.open(*this);
    Run("frames 1");
    EXPECT_FALSE(avoid().IsAttackUnderWay());
    Run("wait 10");
    EXPECT_FALSE(gc().isClickerOff) << "the attack played out under the cover";
    cover.close(*this);
    Run("frames 1");
    const double toAttack = SecondsToAttack(10.0);
    EXPECT_GE(toAttack, AttackerAvoidController::WARNING_SECONDS - 0.05);
    EXPECT_LE(toAttack, AttackerAvoidController::WARNING_SECONDS + 1.05);
    Run("wait 6");
    ASSERT_FALSE(gc().isClickerOff);
  }
}

TEST_F(AttackHold, AfterABoosterTheAttackComesNoSoonerThanTheWarning) {
  // The booster may start until 4 s are left; its 10 s hold the countdown. Early or late in that
  // second, the attack after it still comes with the whole warning.
  for (const char* into : {"wait 0.05", "wait 0.95"}) {
    SCOPED_TRACE(into);
    while (avoid().attackTimerTime != avoid().attackInterval - 4) Run("frames 1");
    Run(into);
    Run("press canvas/HUD/BoosterButtonBox/BoosterButton");
    Run("frames 1");
    ASSERT_TRUE(gc().isBoosterMode);
    Run("wait 10.5");
    ASSERT_FALSE(gc().isBoosterMode);
    EXPECT_GE(SecondsToAttack(10.0), AttackerAvoidController::WARNING_SECONDS);
    Run("wait 6");
    ASSERT_FALSE(gc().isClickerOff);
  }
}

// The hire, by the lines given, once the avoid buttons are up; then no penalty and taps earn.
void HireDuringAttack(AttackHold& t, const std::vector<std::string>& lines) {
  t.SecondsToAttack(40.0);
  ASSERT_TRUE(t.avoid().IsAttackUnderWay());
  for (const std::string& line : lines) t.Run(line);
  PressUntilClosed(t, "press canvas/CharMessageWindow/Window", "canvas/CharMessageWindow/Window");
  EXPECT_TRUE(t.gc().isAutoAvoidMode);
  EXPECT_FALSE(t.avoid().IsAttackUnderWay());
  t.Run("wait 1");
  EXPECT_FALSE(t.gc().isClickerOff) << "the hire still cost the avoid penalty";
  t.Run("tap 1");
  EXPECT_GT(t.gc().moneyCount, 0);
  // Later attacks are the employee's.
  t.Run("wait 31");
  EXPECT_FALSE(t.gc().isClickerOff);
}

TEST_F(AttackHold, HiringTheEmployeeWhileTheButtonsAreUpAvoidsThatAttack) {
  HireDuringAttack(*this, {"call gameController.OnEmployBuyClick st01_employ"});
}

TEST_F(AttackHold, HiringThroughTheEmployWindowWhileTheButtonsAreUpAvoidsThatAttack) {
  HireDuringAttack(*this, {"press canvas/HUD/EmployButton",
                           "press canvas/Windows/EmployWindow/Window/Box/Container/Group01/Employee/BuyButton"});
}

}  // namespace
}  // namespace stall::testing
