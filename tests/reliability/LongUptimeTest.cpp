// Days and weeks of uptime: a timer, a waiting routine, the auto-click, a booster and a broadcast
// with its cool time, started at 2^19 s (6 days) and 2^22 s (48 days) of uptime, run frame for
// frame as they do at 0. With the clock summed in float, 1/60 s frames no longer moved it there.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/BroadcastWorld.h"
#include "core/GameTimer.h"
#include "engine/Routine.h"
#include "play/PlayTestScene.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLateUptimes[] = {524288.0f, 4194304.0f};

// Frames (counted from the set) at which each of the game's kinds of schedule fires.
struct Firings {
  std::vector<int> booster, penalty, coolTime;
};

Firings TimerFirings(float gameTime) {
  GameTimer timer;
  timer.SetTimerOn(true);
  timer.Tick(gameTime);
  Firings f;
  int frame = 0;
  timer.SetSchedule("booster", 0.1f, 100, [&](float) { f.booster.push_back(frame); });
  timer.SetSchedule("avoid_penalty", 5.0f, 1, [&](float) { f.penalty.push_back(frame); });
  timer.SetSchedule("on_air_cooltime", 1.0f, 120, [&](float) { f.coolTime.push_back(frame); });
  for (frame = 1; frame <= 125 * 60; ++frame) timer.Tick(kFrame);
  return f;
}

TEST(LongUptimeTest, TimerSchedulesFireOnTheSameFramesAsAtZero) {
  const Firings atZero = TimerFirings(0.0f);
  ASSERT_EQ(atZero.booster.size(), 100u);
  EXPECT_EQ(atZero.booster.back(), 600);
  ASSERT_EQ(atZero.penalty.size(), 1u);
  ASSERT_EQ(atZero.coolTime.size(), 120u);
  EXPECT_EQ(atZero.coolTime.back(), 7200);
  for (const float uptime : kLateUptimes) {
    SCOPED_TRACE(uptime);
    const Firings late = TimerFirings(uptime);
    EXPECT_EQ(late.booster, atZero.booster);
    EXPECT_EQ(late.penalty, atZero.penalty);
    EXPECT_EQ(late.coolTime, atZero.coolTime);
  }
}

// Frames after the start at which a routine waiting 0.1 s ten times, then 1.5 s, resumes.
std::vector<std::uint64_t> RoutineResumes(float uptime, float frameDelta) {
  TestEngine t({}, STALL_ASSET_DIR, uptime);
  std::vector<std::uint64_t> resumes;
  const std::uint64_t start = t.engine().Clock().frame;
  auto routine = [&]() -> Routine {
    for (int i = 0; i < 10; ++i) {
      co_await WaitSeconds{0.1f};
      resumes.push_back(t.engine().Clock().frame - start);
    }
    co_await WaitSeconds{1.5f};
    resumes.push_back(t.engine().Clock().frame - start);
  };
  t.root().StartRoutine(routine());
  for (int i = 0; i < 400 && resumes.size() < 11; ++i) t.Frame(frameDelta);
  return resumes;
}

TEST(LongUptimeTest, WaitingRoutinesResumeOnTheSameFramesAsAtZero) {
  for (const float frameDelta : {1.0f / 60.0f, 1.0f / 120.0f}) {
    SCOPED_TRACE(frameDelta);
    const auto atZero = RoutineResumes(0.0f, frameDelta);
    ASSERT_EQ(atZero.size(), 11u);
    for (const float uptime : kLateUptimes) {
      SCOPED_TRACE(uptime);
      EXPECT_EQ(RoutineResumes(uptime, frameDelta), atZero);
    }
  }
}

struct BoosterRun {
  int frames = 0;
  std::int32_t presses = 0;
  std::int64_t money = 0;
  int firstAutoClickFrame = 0;
};

// A booster started at that uptime, its timer already that old; then the idle auto-click.
BoosterRun RunBooster(float uptime) {
  PlayTestScene s(uptime);
  s.boosterTimer->SetTimerOn(true);
  s.boosterTimer->Tick(uptime);
  s.boosterTimer->SetTimerOn(false);
  s.gc->boosterCount = 3;
  s.gc->isAutoClickEnabled = false;
  s.gameTimer->SetTimerOn(true);
  s.booster->OnBoosterButtonClick();
  BoosterRun run;
  while (s.booster->isBoosterRunning && run.frames < 2000) {
    s.t().Frame(kFrame);
    ++run.frames;
  }
  run.presses = s.booster->currTick;
  run.money = s.gc->moneyCount;

  s.gc->isAutoClickEnabled = true;
  s.clicker->StartAutoClickTimer();
  for (int frame = 1; frame < 400 && run.firstAutoClickFrame == 0; ++frame) {
    s.t().Frame(kFrame);
    if (s.gc->moneyCount > run.money) run.firstAutoClickFrame = frame;
  }
  return run;
}

TEST(LongUptimeTest, ABoosterAndTheAutoClickRunAsAtZero) {
  const BoosterRun atZero = RunBooster(0.0f);
  EXPECT_EQ(atZero.presses, 100);
  EXPECT_EQ(atZero.money, 100 * 10);
  EXPECT_GE(atZero.frames, 600);
  EXPECT_LE(atZero.frames, 620);
  EXPECT_EQ(atZero.firstAutoClickFrame, 180) << "180 float frames of 1/60 s are a little over 3 s";
  for (const float uptime : kLateUptimes) {
    SCOPED_TRACE(uptime);
    const BoosterRun late = RunBooster(uptime);
    EXPECT_EQ(late.presses, atZero.presses);
    EXPECT_EQ(late.money, atZero.money);
    EXPECT_EQ(late.frames, atZero.frames);
    EXPECT_EQ(late.firstAutoClickFrame, atZero.firstAutoClickFrame);
  }
}

struct BroadcastRun {
  int eatingFrames = 0;
  std::int64_t subscribers = 0;
  int coolTimeFrames = 0;
};

// A broadcast started at that uptime, the cool-time timer as old; then the cool time after it.
BroadcastRun RunBroadcast(float uptime) {
  BroadcastWorld w({}, uptime);
  w.gc->mukbangTimer->Tick(uptime);
  w.StartBroadcast();
  w.Clicks(5);
  BroadcastRun run;
  while (w.gc->isMukbangMode && run.eatingFrames < 3000) {
    w.engine().Tick(kFrame);
    ++run.eatingFrames;
  }
  EXPECT_EQ(w.Text(w.mukbang->countdownLabel), "00");
  run.subscribers = w.gc->subscriberCount;
  w.mukbang->OnBackButtonClick();
  while (w.gc->onAirCooltimeSpend < 120 && run.coolTimeFrames < 10000) {
    w.engine().Tick(kFrame);
    ++run.coolTimeFrames;
  }
  return run;
}

TEST(LongUptimeTest, ABroadcastAndItsCoolTimeRunAsAtZero) {
  const BroadcastRun atZero = RunBroadcast(0.0f);
  EXPECT_GE(atZero.eatingFrames, 18 * 60);
  EXPECT_LE(atZero.eatingFrames, 18 * 60 + 2);
  EXPECT_EQ(atZero.subscribers, 700);
  EXPECT_EQ(atZero.coolTimeFrames, 120 * 60);
  for (const float uptime : kLateUptimes) {
    SCOPED_TRACE(uptime);
    const BroadcastRun late = RunBroadcast(uptime);
    EXPECT_EQ(late.eatingFrames, atZero.eatingFrames);
    EXPECT_EQ(late.subscribers, atZero.subscribers);
    EXPECT_EQ(late.coolTimeFrames, atZero.coolTimeFrames);
  }
}

}  // namespace
}  // namespace stall::testing
