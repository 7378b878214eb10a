// The attack-avoid game: the countdown on the game timer with its label, lights and warning
// sounds, the buttons lighting one after another, and the judge on the fixed step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "play/AttackTestScene.h"

namespace stall::testing {
namespace {

enum class Outcome { None, Success, Fail };

// Frames (0.02 s each) until the judge has given its outcome, or max frames.
struct JudgeResult {
  Outcome outcome = Outcome::None;
  int frame = 0;  // frames after the attack's frame
};

class AttackerAvoidTest : public ::testing::Test {
 protected:
  // Stage 5 by default: three buttons, no guard pause, a 5-second countdown.
  void Make(std::int32_t stage = 5, std::int32_t guardTime = 5, std::int32_t buttons = 3) {
    scene = std::make_unique<AttackTestScene>(stage, guardTime, buttons);
    scene->gc->StartClickerGame();
  }

  // Runs frames after an attack; before frame f (from 1) presses the buttons listed for it.
  JudgeResult Judge(const std::vector<std::pair<int, int>>& presses, int maxFrames = 200) {
    for (int f = 1; f <= maxFrames; ++f) {
      for (const auto& [frame, button] : presses) {
        if (frame == f) scene->Press(button);
      }
      scene->Frames(1);
      if (scene->gc->isClickerOff && scene->gameTimer->FindSchedule(GameController::AVOID_PENALTY_SCHEDULE)) {
        return {Outcome::Fail, f};
      }
      if (scene->gameTimer->FindSchedule(GameController::RESTART_ATTACK_SCHEDULE)) return {Outcome::Success, f};
      const GameTimer::Schedule* countdown = scene->gameTimer->FindSchedule(AttackerAvoidController::ATTACK_TIMER_SCHEDULE);
      if (countdown && countdown->repeatCounter == 0 && countdown->startTime > attackGameTime) return {Outcome::Success, f};
    }
    return {};
  }

  void Attack() {
    scene->RunUntilAttack();
    attackGameTime = scene->gameTimer->GetGameTime();
  }

  std::unique_ptr<AttackTestScene> scene;
  float attackGameTime = 0.0f;
};

TEST_F(AttackerAvoidTest, WarningSoundsAtThreeTwoAndOneSecondsLeft) {
  struct Case {
    std::int32_t interval;
    std::vector<bool> soundAtTick;  // tick 1 .. interval
  };
  const std::vector<Case> cases = {
      {5, {false, true, true, true, false}},
      {4, {true, true, true, false}},
      {2, {true, false}},
      {1, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("countdown of " + std::to_string(c.interval));
    Make(5, c.interval);
    std::vector<bool> sounds;
    std::size_t played = scene->output.PlayCount();
    std::int32_t tick = 0;
    bool attacked = false;
    for (int f = 0; f < 60 * c.interval && !attacked; ++f) {
      scene->Frames(1);
      if (scene->avoid->attackTimerTime != tick || scene->avoid->avoidStartedTime > 0.0f) {
        tick = scene->avoid->attackTimerTime;
        attacked = scene->avoid->avoidStartedTime > 0.0f;
        sounds.push_back(scene->output.PlayCount() > played);
        played = scene->output.PlayCount();
      }
    }
    EXPECT_TRUE(attacked);
    EXPECT_EQ(sounds, c.soundAtTick);
  }
}

TEST_F(AttackerAvoidTest, LabelAndLightsCountDownOnTheGameTimer) {
  Make(5, 5);
  EXPECT_EQ(scene->label->Text(), "05");
  scene->Frames(1);
  for (Animator* light : scene->avoid->timerLightAnimators) EXPECT_EQ(light->CurrentState(), "Off");
  const std::vector<std::vector<std::string>> lightsAfterTick = {
      {"Off", "Off", "Off"}, {"On", "Off", "Off"}, {"On", "On", "Off"}, {"On", "On", "On"}};
  for (std::int32_t tick = 1; tick <= 4; ++tick) {
    while (scene->avoid->attackTimerTime < tick) scene->Frames(1);
    scene->Frames(1);  // triggers take effect at the next update
    EXPECT_EQ(scene->label->Text(), "0" + std::to_string(5 - tick));
    std::vector<std::string> states;
    for (Animator* light : scene->avoid->timerLightAnimators) states.push_back(light->CurrentState());
    EXPECT_EQ(states, lightsAfterTick[static_cast<std::size_t>(tick - 1)]) << "after tick " << tick;
  }
  // Switched off (a booster, a broadcast) the countdown stands still.
  scene->gameTimer->SetTimerOn(false);
  scene->Frames(500);
  EXPECT_EQ(scene->avoid->attackTimerTime, 4);
  scene->gameTimer->SetTimerOn(true);
  scene->RunUntilAttack();
  EXPECT_EQ(scene->label->Text(), "00");
}

TEST_F(AttackerAvoidTest, ButtonsLightOneEveryHalfSecondAndStayLit) {
  Make();
  for (AvoidButton* button : scene->avoid->avoidButtons) {
    EXPECT_FALSE(button->isEnabled);
    EXPECT_EQ(button->buttonImage->sprite, "Avoid/avoid_button_st05_off");
  }
  Attack();
  const double start = scene->avoid->avoidStartedTime;
  std::vector<float> litAt(3, -1.0f);
  for (int f = 0; f < 80; ++f) {
    for (std::size_t i = 0; i < 3; ++i) {
      AvoidButton* button = scene->avoid->avoidButtons[i];
      if (litAt[i] < 0.0f && button->isEnabled) litAt[i] = scene->Now() - start;
      if (litAt[i] >= 0.0f) {
        EXPECT_TRUE(button->button->interactable);
        EXPECT_EQ(button->buttonImage->sprite, "Avoid/avoid_button_st05_on");
      }
    }
    scene->Frames(1);
  }
  // Each wait ends in the first frame at or after its time, so a later button may light a frame late.
  EXPECT_FLOAT_EQ(litAt[0], 0.0f);
  EXPECT_GE(litAt[1], 0.5f - 1e-4f);
  EXPECT_LE(litAt[1], 0.52f + 1e-4f);
  EXPECT_GE(litAt[2], 1.0f - 1e-4f);
  EXPECT_LE(litAt[2], 1.04f + 1e-4f);
}

TEST_F(AttackerAvoidTest, ThreeButtonsInOrderWithinTheirWindowsAvoidTheAttack) {
  Make();
  Attack();
  // Button 1 at 0.1 s, button 2 once lit (0.5 s), button 3 once lit (1.0 s): each within its window.
  const JudgeResult result = Judge({{5, 1}, {27, 2}, {53, 3}});
  EXPECT_EQ(result.outcome, Outcome::Success);
  EXPECT_EQ(result.frame, 53) << "judged at the fixed step after the last press";
  EXPECT_FALSE(scene->gc->isClickerOff) << "stage 5 has no guard pause";
  EXPECT_EQ(scene->avoid->attackTimerTime, 0);
}

TEST_F(AttackerAvoidTest, OutOfOrderPressesFail) {
  // Button 2 lights only as button 1's deadline passes, so a skipped button 1 fails on time first.
  Make();
  Attack();
  LogCapture log;
  JudgeResult result;
  for (int f = 1; f <= 60 && result.outcome == Outcome::None; ++f) {
    if (scene->avoid->avoidButtons[1]->isEnabled) scene->Press(2);
    result = Judge({}, 1);
    result.frame = f;
  }
  EXPECT_EQ(result.outcome, Outcome::Fail);
  EXPECT_EQ(result.frame, 26) << "the first evaluation after button 1's deadline";
  EXPECT_TRUE(log.Contains("* Avoid Fail : Invalid click time. button 1 deadline "));

  // A later button's press while an earlier one is unpressed fails at the next evaluation, with
  // one line per unpressed earlier button. The judge reads the click times live.
  Make();
  Attack();
  log.Clear();
  scene->Frames(2);
  scene->avoid->avoidButtonClickTimes[2] = scene->Now();
  result = Judge({});
  EXPECT_EQ(result.outcome, Outcome::Fail);
  EXPECT_EQ(result.frame, 1);
  std::size_t orderLines = 0;
  for (const auto& line : log.Lines()) orderLines += line.text == "* Avoid Fail : Invalid order." ? 1 : 0;
  EXPECT_EQ(orderLines, 2u);
  EXPECT_FALSE(log.Contains("Invalid click time"));
}

TEST_F(AttackerAvoidTest, JudgeFailures) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> presses;
    int failFrame;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"nothing pressed: button 1 past its deadline", {}, 26, "Invalid click time. button 1"},
      {"button 1 in time, then again after its deadline", {{5, 1}, {27, 1}}, 27, "Invalid click time. button 1"},
      {"button 2 never pressed", {{5, 1}}, 51, "Invalid click time. button 2"},
      {"the last button never pressed: the limit", {{5, 1}, {30, 2}}, 76, "* Avoid Fail : max avoid time."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    Attack();
    LogCapture log;
    const JudgeResult result = Judge(c.presses);
    EXPECT_EQ(result.outcome, Outcome::Fail);
    EXPECT_EQ(result.frame, c.failFrame);
    EXPECT_TRUE(log.Contains(c.line));
  }
}

TEST_F(AttackerAvoidTest, APressExactlyAtItsDeadlinePassesAndAnyLaterFails) {
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "just after the deadline" : "exactly at the deadline");
    Make();
    Attack();
    LogCapture log;
    const double start = scene->avoid->avoidStartedTime;
    // The deadline is a float span from the attack's start; the smallest span past it fails.
    const float deadline = 0.5f;
    // The judge reads the click times live: write them as presses at these times would.
    scene->avoid->avoidButtonClickTimes[0] = start + (late ? std::nextafter(deadline, 1e9f) : deadline);
    scene->Frames(1);
    scene->avoid->avoidButtonClickTimes[1] = start + 0.6f;
    while (!scene->avoid->avoidButtons[2]->isEnabled && !scene->gc->isClickerOff) scene->Frames(1);
    const JudgeResult result = Judge({{1, 3}});
    EXPECT_EQ(result.outcome, late ? Outcome::Fail : Outcome::Success);
    EXPECT_EQ(log.Contains("Invalid click time. button 1"), late);
  }
}

TEST_F(AttackerAvoidTest, OneButtonStageHasOnlyTheLimit) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press ? "pressed at 0.4 s" : "not pressed");
    Make(1, 5, 1);
    EXPECT_FALSE(scene->avoid->avoidButtons[1]->GetNode()->IsActiveInHierarchy()) << "stage 1 shows one button";
    Attack();
    const JudgeResult result = Judge(press ? std::vector<std::pair<int, int>>{{20, 1}} : std::vector<std::pair<int, int>>{});
    if (press) {
      EXPECT_EQ(result.outcome, Outcome::Success);
      EXPECT_EQ(result.frame, 20);
      EXPECT_TRUE(scene->gc->isClickerOff) << "the guard pause of stage 1";
    } else {
      EXPECT_EQ(result.outcome, Outcome::Fail);
      // elapsed adds 0.02 per fixed step in float and must pass 0.5
      float elapsed = 0.0f;
      int steps = 0;
      while (!(elapsed > 0.5f)) {
        elapsed += 0.02f;
        ++steps;
      }
      EXPECT_EQ(result.frame, steps);
    }
  }
}

TEST_F(AttackerAvoidTest, APressShowsItsTouchEffectForHalfASecond) {
  Make();
  Attack();
  LogCapture log;
  Node* eff = scene->avoid->avoidButtonEffs[0];
  scene->Press(1);
  EXPECT_TRUE(eff->IsActiveSelf());
  EXPECT_TRUE(log.Contains("click avoid!1 "));
  EXPECT_FLOAT_EQ(scene->avoid->avoidButtonClickTimes[0], scene->Now());
  scene->Frames(24);
  EXPECT_TRUE(eff->IsActiveSelf());
  scene->Frames(2);
  EXPECT_FALSE(eff->IsActiveSelf());
  // A button that is not lit takes no press.
  scene->Press(3);
  EXPECT_EQ(scene->avoid->avoidButtonClickTimes[2], 0.0f);
}

TEST_F(AttackerAvoidTest, StageSixHasNoControlsAndNoCountdown) {
  scene = std::make_unique<AttackTestScene>(6, 0, 0);
  scene->gc->StartClickerGame();
  EXPECT_EQ(scene->avoid->gameController, nullptr);
  for (AvoidButton* button : scene->avoid->avoidButtons) EXPECT_FALSE(button->GetNode()->IsActiveSelf());
  for (Animator* light : scene->avoid->timerLightAnimators) EXPECT_FALSE(light->GetNode()->IsActiveSelf());
  EXPECT_FALSE(scene->label->GetNode()->IsActiveSelf());
  scene->avoid->SetUIVisible(true);
  EXPECT_FALSE(scene->label->GetNode()->IsActiveSelf());
  EXPECT_EQ(scene->gameTimer->FindSchedule(AttackerAvoidController::ATTACK_TIMER_SCHEDULE), nullptr);
}

}  // namespace
}  // namespace stall::testing
