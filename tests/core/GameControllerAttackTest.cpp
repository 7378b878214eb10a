// What an attack does to the game: a missed one blocks taps for 5.0 s of game time, an avoided one
// blocks them for the 1.0 s guard on stages 1 and 2 only, auto-avoid avoids every attack with the
// controls hidden, and the booster is refused near an attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameConst.h"
#include "play/AttackTestScene.h"

namespace stall::testing {
namespace {

constexpr int kFramesPerSecond = 50;

std::unique_ptr<AttackTestScene> StartStage(std::int32_t stage, std::int32_t guardTime, bool autoAvoid = false) {
  const std::int32_t buttons = GameConst::AVOID_BUTTON_COUNTS[static_cast<std::size_t>(stage - 1)];
  auto scene = std::make_unique<AttackTestScene>(stage, guardTime, buttons, autoAvoid);
  scene->gc->StartClickerGame();
  return scene;
}

// Presses each button as it lights until all are pressed; the judge decides at the next fixed step.
void AvoidTheAttack(AttackTestScene& scene) {
  const std::vector<double>& clicks = scene.avoid->avoidButtonClickTimes;
  for (int f = 0; f < 100 && std::find(clicks.begin(), clicks.end(), 0.0) != clicks.end(); ++f) {
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      if (scene.avoid->avoidButtons[i]->isEnabled && clicks[i] == 0.0) scene.Press(static_cast<int>(i + 1));
    }
    scene.Frames(1);
  }
  scene.Frames(1);
}

TEST(GameControllerAttackTest, AMissedAttackIgnoresTapsForFiveSecondsOfGameTime) {
  auto scene = StartStage(1, 3);
  EXPECT_EQ(scene->TapEarns(), 1);
  scene->RunUntilAttack();
  EXPECT_TRUE(scene->AttackerShown()) << "stage 1 shows the attacker";
  EXPECT_TRUE(scene->ControlsShown());
  scene->Frames(27);  // past the 0.5 s limit of the single button
  ASSERT_TRUE(scene->gc->isClickerOff);
  EXPECT_FALSE(scene->ControlsShown());
  EXPECT_EQ(scene->StreamerState(), "AvoidFail");
  const float penaltyFrom = scene->gameTimer->FindSchedule(GameController::AVOID_PENALTY_SCHEDULE)->startTime;

  // A booster or a broadcast stops the game timer, and the penalty with it.
  scene->gameTimer->SetTimerOn(false);
  scene->Frames(10 * kFramesPerSecond);
  EXPECT_TRUE(scene->gc->isClickerOff);
  scene->gameTimer->SetTimerOn(true);

  while (scene->gc->isClickerOff) {
    EXPECT_EQ(scene->TapEarns(), 0);
    EXPECT_LT(scene->gameTimer->GetGameTime() - penaltyFrom, 5.0f + 0.021f);
    scene->Frames(1);
  }
  EXPECT_GE(scene->gameTimer->GetGameTime() - penaltyFrom, 5.0f - 1e-4f);
  EXPECT_EQ(scene->TapEarns(), 1);
  EXPECT_TRUE(scene->ControlsShown()) << "a new countdown shows the controls again";
  EXPECT_EQ(scene->avoid->attackTimerTime, 0);
  EXPECT_NE(scene->gameTimer->FindSchedule(AttackerAvoidController::ATTACK_TIMER_SCHEDULE), nullptr);
  EXPECT_NE(scene->StreamerState(), "AvoidFail");
  EXPECT_FALSE(scene->AttackerShown());
}

TEST(GameControllerAttackTest, AnAvoidedAttackGuardsOnlyOnStagesOneAndTwo) {
  struct Case {
    std::int32_t stage;
    bool guard;
  };
  for (const Case& c : {Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    auto scene = StartStage(c.stage, 3);
    scene->RunUntilAttack();
    EXPECT_EQ(scene->AttackerShown(), c.guard);
    AvoidTheAttack(*scene);
    EXPECT_EQ(scene->gc->isClickerOff, c.guard);
    if (!c.guard) {
      EXPECT_EQ(scene->TapEarns(), 1);
      EXPECT_TRUE(scene->ControlsShown()) << "the countdown starts again at once";
      EXPECT_EQ(scene->gameTimer->FindSchedule(GameController::RESTART_ATTACK_SCHEDULE), nullptr);
      continue;
    }
    EXPECT_EQ(scene->TapEarns(), 0);
    EXPECT_FALSE(scene->ControlsShown());
    EXPECT_EQ(scene->StreamerState(), "AvoidSuccess");
    const float guardFrom = scene->gameTimer->FindSchedule(GameController::RESTART_ATTACK_SCHEDULE)->startTime;
    while (scene->gc->isClickerOff) scene->Frames(1);
    EXPECT_NEAR(scene->gameTimer->GetGameTime() - guardFrom, 1.0f, 0.021f);
    EXPECT_EQ(scene->TapEarns(), 1);
    EXPECT_TRUE(scene->ControlsShown());
    EXPECT_EQ(scene->avoid->attackTimerTime, 0);
    scene->Frames(1);
    EXPECT_FALSE(scene->AttackerShown());
  }
}

TEST(GameControllerAttackTest, AutoAvoidAvoidsEveryAttackWithTheControlsHidden) {
  auto scene = StartStage(2, 2, true);
  scene->Frames(1);
  EXPECT_FALSE(scene->ControlsShown());
  Animator* employee = scene->actions->employCharacterController->employAnimator;
  ASSERT_NE(employee, nullptr);
  EXPECT_EQ(employee->CurrentState(), "Normal");
  int attacks = 0;
  bool sawAvoid = false;
  for (int f = 0; f < 7 * kFramesPerSecond; ++f) {
    const std::int32_t before = scene->avoid->attackTimerTime;
    scene->Frames(1);
    if (before == 1 && scene->avoid->attackTimerTime == 0) ++attacks;
    sawAvoid |= employee->CurrentState() == "Avoid";
    EXPECT_FALSE(scene->gc->isClickerOff);
    EXPECT_FALSE(scene->ControlsShown());
    EXPECT_FALSE(scene->avoid->avoidButtons[0]->isEnabled);
  }
  EXPECT_EQ(attacks, 3) << "a 2-second countdown restarts at once after each attack";
  EXPECT_TRUE(sawAvoid);
  EXPECT_EQ(scene->TapEarns(), 1);
  scene->Frames(kFramesPerSecond / 2);
  EXPECT_FALSE(scene->AttackerShown()) << "the attacker leaves after the employee's dodge";
}

TEST(GameControllerAttackTest, BoosterIsRefusedBeforeTheFirstTickAndWithinFourSecondsOfAnAttack) {
  struct Case {
    std::int32_t ticks;  // countdown seconds passed when the button is pressed
    bool starts;
  };
  // A 10-second countdown: allowed from the first tick while at least 4 seconds remain.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{6, true}, Case{7, false}, Case{9, false}}) {
    SCOPED_TRACE(std::to_string(c.ticks) + " ticks");
    auto scene = StartStage(3, 10);
    scene->gc->boosterCount = 2;
    while (scene->avoid->attackTimerTime < c.ticks) scene->Frames(1);
    scene->gc->HandleBoosterClick();
    EXPECT_EQ(scene->gc->isBoosterMode, c.starts);
    EXPECT_EQ(scene->gc->boosterCount, c.starts ? 1 : 2);
    if (c.starts) {
      EXPECT_FALSE(scene->gameTimer->IsTimerOn()) << "the countdown pauses during the booster";
      EXPECT_FALSE(scene->ControlsShown());
    }
  }
  // During the attack itself.
  auto scene = StartStage(3, 10);
  scene->gc->boosterCount = 2;
  scene->RunUntilAttack();
  scene->gc->HandleBoosterClick();
  EXPECT_FALSE(scene->gc->isBoosterMode);
}

}  // namespace
}  // namespace stall::testing
