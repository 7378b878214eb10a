// The advert stand-in's sponsor breaks on a real save file: the break's length on the frame clock,
// closing early, the cool-down and the daily cap, both surviving a restart, and the network's
// scripted faults.
#include "engine/LocalAdvertService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "support/TempDir.h"

namespace stall {
namespace {

// Wall times in these tests count whole seconds, and a day begins where the count is a multiple of
// this.
constexpr std::int64_t kDay = 86400;
// Noon of some day, so a few hours either way stay on that day.
constexpr std::int64_t kNoon = 20'000 * kDay + kDay / 2;

// Keeps started, error and outcome calls as words in arrival order, so a test can compare the
// whole sequence. Ready calls are dropped and do not disturb the counts.
class Recorder : public AdvertListener {
 public:
  void OnAdvertReady(std::string_view) override {}
  void OnAdvertError(std::string_view) override { events.push_back("error"); }
  void OnAdvertStarted(std::string_view) override { events.push_back("started"); }
  void OnAdvertFinished(std::string_view, AdvertOutcome outcome) override {
    events.push_back(outcome == AdvertOutcome::Finished  ? "finished"
                     : outcome == AdvertOutcome::Skipped ? "skipped"
                                                         : "failed");
  }
  std::vector<std::string> events;
};

class SponsorBreakService : public ::testing::Test {
 protected:
  // The members below are already built when this body runs, so Start can use the directory, the
  // clock and the recorder.
  SponsorBreakService() { Start(); }

  // A fresh program over the same save file, as after quitting.
  void Start() {
    // The old service goes first, because it was handed a reference to the store that is closed
    // next.
    service = std::make_unique<LocalAdvertService>();
    // Closes the old database before the same file is opened again; assigning alone would open the
    // new one while the old was still open.
    store.reset();
    store = SqliteStore::Open(dir.Path() / "save.db");
    // The lambda reads wall at each call, so a test moves the calendar clock by changing that
    // field. The empty braces ask for the default rules.
    service->UseSponsorBreak(*store, clock, {}, [this] { return wall; });
    // The recorder is not cleared on a restart, so earlier events stay in the list.
    service->AddListener(&recorder);
    service->Initialize("test", true);
  }
  // Frames of 1/60 s with the driver's tick before each, as the player builds run them.
  void Play(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      service->Tick();
      clock.time += 1.0 / 60.0;
    }
    // The loop moves the clock after its tick, so one more tick is needed for the service to see
    // the final time.
    service->Tick();
  }
  // Watches one break to its end. Play moves just the frame clock, so wall still stands at the
  // moment of watching and the whole cool-down lies ahead afterwards.
  void WatchOne() {
    ASSERT_TRUE(service->IsReady("rewardedVideo"));
    service->Show("rewardedVideo");
    Play(service->Rules().breakSeconds + 0.1f);
    ASSERT_EQ(recorder.events.back(), "finished");
  }

  // Declared first and so destroyed last: the database inside is closed before its directory
  // object goes. The service, declared last, goes before the store, clock and recorder it was
  // given.
  testing::TempDir dir{"stall-adverts"};
  std::unique_ptr<SqliteStore> store;
  FrameClock clock;
  std::int64_t wall = kNoon;
  Recorder recorder;
  std::unique_ptr<LocalAdvertService> service;
};

TEST_F(SponsorBreakService, ABreakRunsItsFullLengthOnTheFrameClock) {
  service->Show("rewardedVideo");
  EXPECT_EQ(recorder.events, std::vector<std::string>{"started"});
  EXPECT_TRUE(service->IsBreakShowing());
  EXPECT_FLOAT_EQ(service->BreakSecondsLeft(), 15.0f);
  Play(14.9f);
  EXPECT_TRUE(service->IsBreakShowing()) << "no outcome before the break's end";
  // The tolerance is a little more than one frame, 1/60 s or about 0.017, since Play moves in
  // whole frames.
  EXPECT_NEAR(service->BreakSecondsLeft(), 0.1f, 0.02f);
  EXPECT_EQ(recorder.events.size(), 1u);
  Play(0.2f);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "finished"}));
  EXPECT_FALSE(service->IsBreakShowing());
  EXPECT_EQ(service->SecondsUntilReady(), 300);
}

TEST_F(SponsorBreakService, ClosingEarlyIsSkippedAndCostsNoCooldown) {
  service->Show("rewardedVideo");
  Play(5.0f);
  service->CloseBreak();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"started", "skipped"}));
  EXPECT_FALSE(service->IsShowing());
  EXPECT_EQ(service->SecondsUntilReady(), 0);
  EXPECT_TRUE(service->IsReady("rewardedVideo"));
  // No count was written, so a skipped break does not use up a place under the daily cap either.
  EXPECT_FALSE(store->Has(LocalAdvertService::DBKEY_DAY_COUNT));
}

TEST_F(SponsorBreakService, ScriptedWatchingDoesNotShortenTheBreak) {
  // Only the network's faults can be scripted in a player build.
  service->SetNextOutcome(LocalAdvertService::Outcome::Skipped);
  service->Show("rewardedVideo");
  Play(1.0f);
  EXPECT_TRUE(service->IsBreakShowing());
  service->SetNextOutcome(LocalAdvertService::Outcome::Failed);
  // 1 s and 15 s together pass the 15 s break, which ends normally despite the fault scripted
  // while it ran.
  Play(15.0f);
  EXPECT_EQ(recorder.events.back(), "finished");

  // Steps over the cool-down of the break just finished, so that the next Show meets the scripted
  // failure and not the wait.
  wall += 300;
  service->SetNextOutcome(LocalAdvertService::Outcome::Failed);
  service->Show("rewardedVideo");
  EXPECT_FALSE(service->IsBreakShowing()) << "a failed advert never plays";
  service->Tick();
  EXPECT_EQ(recorder.events.back(), "failed");
  EXPECT_EQ(service->SecondsUntilReady(), 0) << "a failure starts no cool-down";
}

TEST_F(SponsorBreakService, TheCooldownSurvivesARestartAndEndsOnTime) {
  WatchOne();
  wall += 100;
  Start();
  // The new service has to get this from the save: 300 s less the 100 s that passed gives 200.
  EXPECT_EQ(service->SecondsUntilReady(), 200);
  EXPECT_FALSE(service->IsReady("rewardedVideo"));
  wall += 199;
  EXPECT_EQ(service->SecondsUntilReady(), 1);
  wall += 1;
  EXPECT_EQ(service->SecondsUntilReady(), 0);
  EXPECT_TRUE(service->IsReady("rewardedVideo"));
}

TEST_F(SponsorBreakService, AClockTurnedBackWaitsNoMoreThanOneCooldown) {
  WatchOne();
  // From noon back to nine on the same day. The end of the wait is now 10800 + 300 = 11100 s
  // ahead, yet the answer is held to one cool-down of 300.
  wall -= 3 * 3600;
  EXPECT_EQ(service->SecondsUntilReady(), 300);
}

TEST_F(SponsorBreakService, TheDailyCapHoldsUntilTheNextDayAndAcrossARestart) {
  const std::int32_t cap = service->Rules().dailyCap;
  for (std::int32_t i = 0; i < cap; ++i) {
    SCOPED_TRACE(i);
    WatchOne();
    // Waits out each cool-down so the next break is ready. The loop must stay within one day: from
    // noon there is room for 43200 / 300 = 144 such steps.
    wall += service->Rules().cooldownSeconds;
  }
  EXPECT_EQ(store->GetInt(LocalAdvertService::DBKEY_DAY_COUNT), cap);
  Start();
  EXPECT_EQ(service->SecondsUntilReady(), LocalAdvertService::NOT_TODAY);
  EXPECT_FALSE(service->IsReady("rewardedVideo"));
  // Whole-number division drops the time of day: from somewhere in day 20000 this lands on the
  // first second of day 20001.
  wall = (wall / kDay + 1) * kDay;
  EXPECT_EQ(service->SecondsUntilReady(), 0) << "a new day at local midnight";
  WatchOne();
  // The first break of the new day restarts the count at 1 instead of adding to yesterday's.
  EXPECT_EQ(store->GetInt(LocalAdvertService::DBKEY_DAY_COUNT), 1);
}

TEST_F(SponsorBreakService, ADamagedEntryReadsAsNothingWatched) {
  // A boolean sits where the service expects a number, so the entry has the wrong type.
  store->SetBool(LocalAdvertService::DBKEY_READY_AT, true);
  EXPECT_EQ(service->SecondsUntilReady(), 0);
  WatchOne();
  EXPECT_EQ(service->SecondsUntilReady(), 300);
}

// UseSponsorBreak is not called here, so there is no store, clock or break length, and one Tick
// after Show delivers the outcome.
TEST(InstantAdverts, KeepNoCooldownAndFinishOnTheNextTick) {
  LocalAdvertService service;
  Recorder recorder;
  service.AddListener(&recorder);
  service.Initialize("test", true);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(service.IsReady("rewardedVideo"));
    EXPECT_EQ(service.SecondsUntilReady(), 0);
    service.Show("rewardedVideo");
    EXPECT_FALSE(service.IsBreakShowing());
    service.Tick();
  }
  // Three rounds with a start and a finish each.
  EXPECT_EQ(recorder.events.size(), 6u);
  EXPECT_EQ(recorder.events.back(), "finished");
}

}  // namespace
}  // namespace stall
