/*
 * Drives GameTimer by hand, one Tick per simulated frame, and checks when named schedules fire and
 * how often. A tick on a running timer adds its step to the game time and then lets each due
 * schedule fire at most once, so a long frame is caught up over the following ones. Handlers in
 * the tests record the game time they receive, and FindSchedule shows the firing counter and start
 * time. A timer starts switched off, so the fixture turns it on first. Later tests change
 * schedules from inside a handler, throw from one, and pass unusable frame lengths.
 */
#include "core/GameTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace stall {
namespace {

// Ticks the timer n times by the same step.
void TickFrames(GameTimer& timer, int frames, float step) {
  for (int i = 0; i < frames; ++i) timer.Tick(step);
}

class GameTimerTest : public ::testing::Test {
 protected:
  GameTimerTest() { timer.SetTimerOn(true); }

  // A handler that records each firing's game time.
  GameTimer::Schedule::ScheduleDelegate Record(std::vector<float>& into) {
    // The vector is captured by reference, so it must live as long as the schedule may fire. The
    // value recorded is the game time of the firing frame, not the time the firing was due.
    return [&into](float t) { into.push_back(t); };
  }

  GameTimer timer;
  std::vector<float> fired;
};

TEST(GameTimerStart, CreatedOffAtZeroAndStandsStillWhileOff) {
  GameTimer timer;
  EXPECT_FALSE(timer.IsTimerOn());
  int calls = 0;
  timer.SetSchedule("s", 0.1f, 0, [&](float) { ++calls; });
  // 50 seconds of frames pass, far beyond the 0.1 unit, yet neither the clock nor the schedule
  // moves.
  TickFrames(timer, 100, 0.5f);
  EXPECT_EQ(timer.GetGameTime(), 0.0f);
  EXPECT_EQ(calls, 0);
}

// Set at 3.0 with a unit of 5, the schedule is due at 8.0. The frames reach 7.0, 7.5 and 8.25, so
// it fires in the last one and reports 8.25.
TEST_F(GameTimerTest, RepeatOneFiresOnceInFirstFrameAtLeastUnitAfterSet) {
  TickFrames(timer, 3, 1.0f);  // set at game time 3.0
  timer.SetSchedule("avoid_penalty", 5.0f, 1, Record(fired));
  TickFrames(timer, 4, 1.0f);
  EXPECT_TRUE(fired.empty());
  timer.Tick(0.5f);
  EXPECT_TRUE(fired.empty()) << "7.5 is not yet 5 s after 3.0";
  timer.Tick(0.75f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(fired[0], 8.25f);
  TickFrames(timer, 50, 1.0f);
  EXPECT_EQ(fired.size(), 1u);
  const auto* spent = timer.FindSchedule("avoid_penalty");
  ASSERT_NE(spent, nullptr) << "a spent schedule stays until removed";
  EXPECT_EQ(spent->repeatCounter, 1);
}

// 1,000 frames of 0.25 make 250 seconds, or 500 units of 0.5. Both numbers are exact in binary, so
// the count has no rounding slack. The second round replaces the schedule of the same name.
TEST_F(GameTimerTest, RepeatZeroOrLessFiresForEverOncePerUnit) {
  for (int repeat : {0, -3}) {
    SCOPED_TRACE(repeat);
    fired.clear();
    timer.SetSchedule("forever", 0.5f, repeat, Record(fired));
    TickFrames(timer, 1000, 0.25f);  // 250 s of game time in exact binary steps
    EXPECT_EQ(fired.size(), 500u);
  }
}

TEST_F(GameTimerTest, RepeatCountLimitsFirings) {
  timer.SetSchedule("attack_timer", 1.0f, 3, Record(fired));
  TickFrames(timer, 20, 0.5f);
  EXPECT_EQ(fired, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

// The clock stops with the timer: 600 seconds while off count for nothing. The remaining 0.25 is
// then made up by two steps of 0.125, and the firing comes at exactly 1.0.
TEST_F(GameTimerTest, SwitchedOffTimerResumesAsIfNoTimeHadPassed) {
  timer.SetSchedule("attack_timer", 1.0f, 0, Record(fired));
  timer.Tick(0.75f);
  timer.SetTimerOn(false);
  TickFrames(timer, 600, 1.0f);
  EXPECT_EQ(timer.GetGameTime(), 0.75f);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(timer.FindSchedule("attack_timer")->repeatCounter, 0);
  timer.SetTimerOn(true);
  timer.Tick(0.125f);
  EXPECT_TRUE(fired.empty());
  timer.Tick(0.125f);
  EXPECT_EQ(fired, (std::vector<float>{1.0f}));
}

TEST_F(GameTimerTest, LongFrameFiresOnceThenCatchesUpOnePerFrame) {
  timer.SetSchedule("booster", 0.1f, 100, Record(fired));
  timer.Tick(0.35f);
  EXPECT_EQ(fired.size(), 1u);
  // A zero step is a valid frame: the time stands still, but overdue firings are still worked off,
  // one per tick.
  timer.Tick(0.0f);
  EXPECT_EQ(fired.size(), 2u);
  timer.Tick(0.0f);
  EXPECT_EQ(fired.size(), 3u);
  timer.Tick(0.0f);
  EXPECT_EQ(fired.size(), 3u) << "0.35 holds three firings, not four";
  timer.Tick(0.05f);  // 0.4
  EXPECT_EQ(fired.size(), 4u);
  EXPECT_EQ(timer.FindSchedule("booster")->repeatCounter, 4);
}

// The test repeats the timer's arithmetic instead of using a fixed count. Starting at a time other
// than zero matters, as the elapsed time is a difference of doubles that is narrowed to float.
TEST_F(GameTimerTest, DueTimeIsMeasuredFromStartInFloat32) {
  // Game time is summed in double; the n-th firing's offset is 0.1f * n in float, compared with
  // the float of the time since the set.
  TickFrames(timer, 7, 0.3f);
  const double setAt = timer.GameTimeSeconds();
  timer.SetSchedule("booster", 0.1f, 0, Record(fired));
  double expectedTime = setAt;
  int expectedFirings = 0;
  for (int frame = 0; frame < 200; ++frame) {
    timer.Tick(1.0f / 60.0f);
    // The same float step is added to a double in the same order as in the timer, which is why the
    // exact comparison below can hold.
    expectedTime += 1.0f / 60.0f;
    const float elapsed = static_cast<float>(expectedTime - setAt);
    // One check per frame is enough, because a frame of 1/60 is shorter than the 0.1 unit and no
    // second firing can fall due in it.
    if (0.1f * static_cast<float>(expectedFirings + 1) <= elapsed) ++expectedFirings;
  }
  EXPECT_EQ(timer.GameTimeSeconds(), expectedTime);
  EXPECT_EQ(timer.GetGameTime(), static_cast<float>(expectedTime));
  EXPECT_EQ(static_cast<int>(fired.size()), expectedFirings);
}

// Setting a name again starts over: the counter returns to 0, the start time becomes the current
// game time, and the earlier handler is dropped although it had firings left.
TEST_F(GameTimerTest, SettingAnExistingNameDiscardsTheOldScheduleAndItsCounter) {
  std::vector<float> older;
  timer.SetSchedule("booster", 0.1f, 100, Record(older));
  TickFrames(timer, 5, 0.1f);
  const std::size_t olderFirings = older.size();
  ASSERT_GT(olderFirings, 0u);
  const double setAt = timer.GameTimeSeconds();
  timer.SetSchedule("booster", 0.1f, 100, Record(fired));
  const auto* fresh = timer.FindSchedule("booster");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->repeatCounter, 0);
  EXPECT_EQ(fresh->startTime, setAt);
  TickFrames(timer, 3, 0.1f);
  EXPECT_EQ(older.size(), olderFirings) << "the old handler must never fire again";
  EXPECT_FALSE(fired.empty());
}

TEST_F(GameTimerTest, RemovingAnAbsentNameDoesNothing) {
  timer.SetSchedule("attack_timer", 1.0f, 0, Record(fired));
  timer.RemoveSchedule("no_such_schedule");
  timer.RemoveSchedule("");
  TickFrames(timer, 2, 1.0f);
  EXPECT_EQ(fired.size(), 2u);
  timer.RemoveSchedule("attack_timer");
  timer.RemoveSchedule("attack_timer");
  TickFrames(timer, 2, 1.0f);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_EQ(timer.FindSchedule("attack_timer"), nullptr);
}

// A null handler is allowed. The schedule is due five times but stops counting at its limit of 2.
TEST_F(GameTimerTest, AbsentHandlerStillCountsFirings) {
  timer.SetSchedule("pose_7", 1.0f, 2, nullptr);
  TickFrames(timer, 5, 1.0f);
  EXPECT_EQ(timer.FindSchedule("pose_7")->repeatCounter, 2);
}

TEST_F(GameTimerTest, HandlerMayRemoveAndAddSchedulesDuringThePass) {
  // Names sort a < b < c < d, whatever the firing order, each case holds.
  std::vector<std::string> log;
  timer.SetSchedule("b", 1.0f, 0, [&](float) {
    log.push_back("b");
    timer.RemoveSchedule("c");
    timer.RemoveSchedule("a");
    // A unit of 0 makes this due immediately, which is what proves that a schedule added during a
    // pass has to wait for the next one.
    timer.SetSchedule("d", 0.0f, 0, [&](float) { log.push_back("d"); });
  });
  timer.SetSchedule("a", 1.0f, 0, [&](float) { log.push_back("a"); });
  timer.SetSchedule("c", 1.0f, 0, [&](float) { log.push_back("c"); });
  timer.Tick(1.0f);
  // "a" may have fired before "b" removed it; "c" never; "d" only from the next frame.
  EXPECT_EQ(std::count(log.begin(), log.end(), "b"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "d"), 0);
  log.clear();
  // The game time is now 1.5, so "b" is not due again until 2.0 and "d" is alone in the log.
  timer.Tick(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"d"}));
}

TEST_F(GameTimerTest, ScheduleReplacedDuringThePassWaitsForTheNextFrame) {
  // Whichever of the two fires first, the replaced "z" is new and must not fire in this pass.
  int oldZ = 0;
  int newZ = 0;
  // Both schedules are due at 1.0. If "a" goes first, the old "z" is replaced before it can fire;
  // otherwise it fires once. Either order is accepted.
  timer.SetSchedule("a", 1.0f, 1, [&](float) { timer.SetSchedule("z", 0.0f, 1, [&](float) { ++newZ; }); });
  timer.SetSchedule("z", 1.0f, 1, [&](float) { ++oldZ; });
  timer.Tick(1.0f);
  EXPECT_EQ(newZ, 0);
  EXPECT_LE(oldZ, 1);
  timer.Tick(0.0f);
  EXPECT_EQ(newZ, 1);
}

TEST_F(GameTimerTest, HandlerMayReplaceOrRemoveItsOwnSchedule) {
  int restarts = 0;
  std::vector<float> attacks;
  // Like "restart_attack": the handler sets a new schedule of its own name.
  std::function<void(float)> restart = [&](float) {
    ++restarts;
    // The replacement starts at the current game time and is due one second later, so four
    // one-second frames give four restarts. The counter read at the end is that of the newest
    // schedule, which has not fired yet.
    timer.SetSchedule("restart_attack", 1.0f, 1, restart);
  };
  timer.SetSchedule("restart_attack", 1.0f, 1, restart);
  timer.SetSchedule("once", 0.5f, 0, [&](float t) {
    // Removing itself first and using the capture afterwards would touch a destroyed function
    // object if the timer did not keep the handler alive during the call.
    timer.RemoveSchedule("once");
    attacks.push_back(t);  // the handler's own captures must outlive its removal
  });
  TickFrames(timer, 4, 1.0f);
  EXPECT_EQ(restarts, 4);
  EXPECT_EQ(attacks, (std::vector<float>{1.0f}));
  EXPECT_EQ(timer.FindSchedule("once"), nullptr);
  EXPECT_EQ(timer.FindSchedule("restart_attack")->repeatCounter, 0);
}

// An exception from one handler must not stop the others or the later frames. The cases cover a
// standard exception, a thrown int, and a handler whose schedule is already gone when it throws.
TEST_F(GameTimerTest, ThrowingHandlerLogsAWarningAndTheTimerCarriesOn) {
  LogCapture capture;
  int calls = 0;
  timer.SetSchedule("a_throws", 1.0f, 0, [&](float) {
    ++calls;
    throw std::runtime_error("no such mission: M_404");
  });
  timer.SetSchedule("b_fine", 1.0f, 0, Record(fired));
  timer.SetSchedule("c_throws_other", 1.0f, 0, [](float) { throw 42; });
  timer.SetSchedule("d_removes_itself_and_throws", 1.0f, 0, [&](float) {
    timer.RemoveSchedule("d_removes_itself_and_throws");
    throw std::runtime_error("gone");
  });
  TickFrames(timer, 3, 1.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(timer.FindSchedule("a_throws")->repeatCounter, 3) << "a failed firing still counts";
  ASSERT_FALSE(capture.Lines().empty());
  EXPECT_TRUE(capture.Contains("no such mission: M_404"));
  EXPECT_TRUE(capture.Contains("c_throws_other"));
  // The warning must still name the schedule, although its entry was removed before the throw.
  EXPECT_TRUE(capture.Contains("d_removes_itself_and_throws"));
  for (const auto& line : capture.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);
}

// The 2.0 frame makes two firings due and delivers one. The negative, NaN and infinite steps leave
// the clock at 2.0 and log one warning each; the zero step then delivers the second firing.
TEST_F(GameTimerTest, BadFrameDurationIsIgnoredWithAWarning) {
  LogCapture capture;
  timer.SetSchedule("s", 1.0f, 0, Record(fired));
  timer.Tick(2.0f);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    timer.Tick(bad);
  }
  EXPECT_EQ(timer.GetGameTime(), 2.0f);
  timer.Tick(0.0f);
  EXPECT_EQ(fired.size(), 2u) << "the catch-up continues after bad frames";
  EXPECT_EQ(capture.Lines().size(), 3u);
}

TEST_F(GameTimerTest, LateUpdateDrivesTheTick) {
  timer.SetSchedule("s", 0.5f, 0, Record(fired));
  // Called through the base class, so the override has to pass the frame time on to Tick.
  Component& component = timer;
  component.LateUpdate(0.5f);
  EXPECT_EQ(timer.GetGameTime(), 0.5f);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace stall
