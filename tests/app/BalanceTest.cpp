// The balance report's player on the shipped tables: its what-if valuations leave the game as it
// was, its purchases go through the real operations, a run is the same for the same seed, a new
// sitting's scene reload is survived, and each model's pacing bounds catch each kind of miss.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/sim/BalanceApp.h"
#include "app/sim/BalanceBounds.h"
#include "app/sim/BalanceModel.h"
#include "app/sim/BalancePlayer.h"
#include "app/sim/BalanceReport.h"
#include "app/sim/BalanceShopper.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"

namespace stall {
namespace {

// An engine on the shipped tables with the balance player's bare game scene and an in-memory save.
class BalanceWorld {
 public:
  BalanceWorld()
      : resources_(STALL_ASSET_DIR), engine_(EngineServices{&resources_, nullptr, nullptr, &store_, nullptr, nullptr}) {
    GameDB::GetInstance().UseStore(&store_);
    engine_.RegisterScene("GameScene", [](Scene& scene) { BalancePlayer::BuildScene(scene); });
  }
  // The GameDB singleton outlives this object, so it must let go of store_ before the members are
  // destroyed.
  ~BalanceWorld() { GameDB::GetInstance().UseStore(nullptr); }
  BalanceWorld(const BalanceWorld&) = delete;
  BalanceWorld& operator=(const BalanceWorld&) = delete;

  // Anything a test wants in the game from the start (stage, money, level, missions) has to be
  // saved through GameDB before this call. Loading the scene again makes a new GameController, so
  // the returned reference must not be kept across another load.
  GameController& Load() {
    engine_.LoadScene("GameScene");
    engine_.Tick(0.0f);
    GameController& gc = *GameController::GetInstance();
    gc.InitGame();
    gc.StartGame();
    return gc;
  }

  Engine& engine() { return engine_; }
  MemoryStore& store() { return store_; }

 private:
  // Resources and store stand before engine_ because the engine is built with pointers to both;
  // members are destroyed in reverse order, so it also goes first.
  Resources resources_;
  MemoryStore store_;
  Engine engine_;
};

// The result of the lookup is dereferenced unchecked, so the name has to be one that ByName knows.
BalanceModel Model(const char* name) { return *BalanceModel::ByName(name); }

using MissionState = std::map<std::string, std::pair<bool, std::int32_t>>;

// Copies the bought state of each mission by id, so that a single == compares the whole table
// before and after.
MissionState Missions(const GameController& gc) {
  MissionState state;
  for (const auto& [id, mission] : gc.missionInfos) state[id] = {mission.isClear, mission.clearCount};
  return state;
}

// Runs in two halves on stage 6. With an empty purse, asking what is affordable must leave
// missions, level, income and stored keys alone; with a huge one, shopping must change them and
// save the result.
TEST(BalanceShopper, ValuingOffersLeavesTheGameAsItWasAndBuyingUsesTheRealOperations) {
  LogCapture quiet;
  BalanceWorld world;
  GameDB& db = GameDB::GetInstance();
  db.SaveCurrStageId(6);
  db.SaveMoneyCount(0);
  db.SaveGemCount(0);
  db.SavePlayerLevel(6, 12);
  // Part-hired and upgraded employees: the what-if hire and upgrade must put every count back.
  for (const char* id : {"employ_alba_01", "employ_alba_02", "employ_alba_03"}) db.SaveMissionClearCount(id, 5);
  db.SaveIsMissionClear("employ_alba_01", true);
  // Four hires are stored for each, so one more purchase brings employ_emo_01 to the 5 checked at
  // the end.
  for (const char* id : {"employ_emo_01", "employ_emo_02", "employ_emo_03"}) db.SaveMissionClearCount(id, 4);
  db.SaveIsMissionClear("add_menu_01", true);
  GameController& gc = world.Load();

  const MissionState before = Missions(gc);
  const auto keys = world.store().ListKeys();
  const std::int64_t income = gc.CalcClickMoneyCount();
  BalanceShopper shopper(Model("typical"));
  EXPECT_FALSE(shopper.AnythingAffordable(gc)) << "no money and no gems";
  EXPECT_EQ(Missions(gc), before);
  EXPECT_EQ(gc.playerLevel, 12);
  EXPECT_EQ(gc.CalcClickMoneyCount(), income);
  EXPECT_EQ(world.store().ListKeys(), keys) << "valuing must not save anything";

  // The money goes into the running game and the store alike. If spending were not saved, the
  // store would still hold the full 10^15 and the comparison after shopping would fail.
  gc.moneyCount = 1'000'000'000'000'000;
  db.SaveMoneyCount(gc.moneyCount);
  // The money was changed behind the shopper's back, so it has to be told before it shops again.
  shopper.Invalidate();
  const std::int32_t bought = shopper.Shop(gc);
  EXPECT_GT(bought, 20);
  EXPECT_GT(gc.CalcClickMoneyCount(), income);
  EXPECT_EQ(db.LoadMoneyCount(), gc.moneyCount) << "the operations saved what they spent";
  EXPECT_EQ(gc.missionInfos.At("employ_emo_01").clearCount, 5) << "the fifth emo hired";
  EXPECT_TRUE(db.LoadIsMissionClear("employ_emo_01"));
  EXPECT_EQ(db.LoadPlayerLevel(6), gc.playerLevel);
  EXPECT_EQ(gc.playerLevel, 40);
}

struct StageLine {
  std::int32_t stage;
  double seconds;
  std::int64_t taps;
  std::int32_t purchases;
  // The defaulted comparison takes seconds without a tolerance, so two runs are equal only if
  // their timing is exactly the same.
  bool operator==(const StageLine&) const = default;
};

// Reduces a run to the figures that must repeat; samples and broadcasts are not part of the
// comparison.
std::vector<StageLine> Lines(const BalancePlaythroughResult& run) {
  std::vector<StageLine> lines;
  for (const BalanceStageResult& s : run.stages) lines.push_back({s.stageId, s.seconds, s.taps, s.purchases});
  return lines;
}

// Each call builds its own world and store, so a second run inherits nothing from the first. The
// player works on the world's engine and must not outlive it.
BalancePlaythroughResult PlayOnce(const char* model, double limitSeconds) {
  LogCapture quiet;
  BalanceWorld world;
  BalancePlayer player(world.engine(), Model(model));
  return player.PlayPlaythrough(1, limitSeconds);
}

TEST(BalancePlayer, PlaysTheFirstPlaythroughToTheEndTheSameWayEachTime) {
  const BalancePlaythroughResult first = PlayOnce("typical", 10 * 3600.0);
  const BalancePlaythroughResult second = PlayOnce("typical", 10 * 3600.0);
  // These two are asserts because the rest relies on them: without stages, first.stages.back()
  // below would be undefined.
  ASSERT_TRUE(first.finished) << first.stopReason;
  ASSERT_EQ(first.stages.size(), 6u);
  for (std::size_t i = 0; i < first.stages.size(); ++i) {
    EXPECT_EQ(first.stages[i].stageId, static_cast<std::int32_t>(i + 1));
    EXPECT_TRUE(first.stages[i].finished);
    EXPECT_GT(first.stages[i].purchases, 40) << "stage " << i + 1;
    EXPECT_FALSE(first.stages[i].samples.empty());
  }
  EXPECT_GT(first.stages.back().broadcasts, 0);
  EXPECT_EQ(Lines(first), Lines(second));
}

TEST(BalancePlayer, SittingsReloadTheSceneAndALimitStopsTheRunNamingTheOpenMissions) {
  // Three 10-minute sittings, each a new game scene (and a new GameController) mid-stage.
  const BalancePlaythroughResult run = PlayOnce("casual", 35 * 60.0);
  EXPECT_FALSE(run.finished);
  ASSERT_FALSE(run.stages.empty());
  // The limit is 2100 s of play, and the total may miss it by 30 s either way.
  EXPECT_NEAR(run.TotalSeconds(), 35 * 60.0, 30.0);
  EXPECT_NE(run.stopReason.find("missions open:"), std::string::npos) << run.stopReason;
  EXPECT_GE(run.stages.front().purchases, 40) << "stage 1 was bought through across the reloads";
}

// Builds a result by hand: minutes[i] becomes stage i + 1 in seconds, finished and with a longest
// wait of one minute. A case then only has to spoil the one value it is about.
BalancePlaythroughResult Playthrough(std::int32_t gameNth, std::vector<double> minutes) {
  BalancePlaythroughResult run;
  run.gameNth = gameNth;
  run.finished = true;
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    BalanceStageResult stage;
    stage.stageId = static_cast<std::int32_t>(i + 1);
    stage.seconds = minutes[i] * 60.0;
    stage.longestWaitSeconds = 60.0;
    stage.finished = true;
    run.stages.push_back(stage);
  }
  return run;
}

// Each playthrough takes 9 + 14 + 21 + 29 + 39 + 60 = 172 minutes, the base of the percentages
// expected below. As all five are alike, each takes 100 % of the one before.
std::vector<BalancePlaythroughResult> FivePlaythroughs() {
  std::vector<BalancePlaythroughResult> runs;
  for (std::int32_t n = 1; n <= 5; ++n) runs.push_back(Playthrough(n, {9, 14, 21, 29, 39, 60}));
  return runs;
}

// One failure containing the text is enough, and others may come with it: a change to one
// playthrough also shifts its ratio to the next. A first playthrough of 271 minutes, for example,
// puts the second at 172 / 271, about 63 %.
bool Names(const std::vector<std::string>& failures, const char* expected) {
  for (const std::string& failure : failures) {
    if (failure.find(expected) != std::string::npos) return true;
  }
  return false;
}

// The expected texts carry figures worked out from the minutes in the same row. The row {5, 9, 13,
// 18, 25, 40} adds up to 110, and 110 / 172 gives the 64 %; {10, 16, 24, 33, 45, 68} adds up to
// 196, which gives 114 %.
TEST(BalanceReport, EachPacingBoundIsCheckedAndNamed) {
  using Runs = std::vector<BalancePlaythroughResult>;
  using Change = void (*)(Runs&);
  // model, change to five in-bound playthroughs, the failure it must name (nullptr: none).
  const std::vector<std::tuple<const char*, const char*, Change, const char*>> cases = {
      {"typical", "within bounds", [](Runs&) {}, nullptr},
      {"typical", "too short", [](Runs& r) { r[0] = Playthrough(1, {6, 8, 10, 15, 20, 45}); },
       "playthrough 1 takes 104.0 min"},
      {"typical", "too long", [](Runs& r) { r[0] = Playthrough(1, {12, 30, 40, 50, 60, 79}); },
       "playthrough 1 takes 271.0 min"},
      {"typical", "slow first stage", [](Runs& r) { r[0].stages[0].seconds = 13 * 60.0; }, "stage 1 takes 13.0 min"},
      {"typical", "short last stage", [](Runs& r) { r[0].stages[5].seconds = 44 * 60.0; }, "stage 6 takes 44.0 min"},
      {"typical", "not rising", [](Runs& r) { r[0].stages[3].seconds = 20 * 60.0; }, "stage 4 (20.0 min) is not longer"},
      {"typical", "long wait", [](Runs& r) { r[2].stages[2].longestWaitSeconds = 180.0; },
       "playthrough 3 stage 3: waited 180 s"},
      {"typical", "long wait on the last stage", [](Runs& r) { r[4].stages[5].longestWaitSeconds = 725.0; },
       "playthrough 5 stage 6: waited 725 s"},
      {"typical", "much faster", [](Runs& r) { r[1] = Playthrough(2, {5, 9, 13, 18, 25, 40}); },
       "playthrough 2 takes 64 % of playthrough 1, outside 70 to 110 %"},
      {"typical", "much slower", [](Runs& r) { r[4] = Playthrough(5, {10, 16, 24, 33, 45, 68}); },
       "playthrough 5 takes 114 % of playthrough 4"},
      {"typical", "unfinished", [](Runs& r) { r[3].finished = false; r[3].stopReason = "stopped"; },
       "playthrough 4 did not finish"},
      // The other models keep the common bounds only, and the casual player its 8 hours.
      {"casual", "slow and waiting", [](Runs& r) {
         // All five become 457 minutes, just under the casual limit of 480, and their ratios stay
         // at 100 %.
         for (auto& run : r) run = Playthrough(run.gameNth, {25, 40, 56, 86, 110, 140});
         r[0].stages[4].longestWaitSeconds = 250.0;
       }, nullptr},
      {"casual", "past 8 hours", [](Runs& r) { r[2] = Playthrough(3, {25, 40, 60, 90, 115, 160}); },
       "playthrough 3 takes 490.0 min, more than 480"},
      {"casual", "much faster", [](Runs& r) { r[1] = Playthrough(2, {5, 9, 13, 18, 25, 40}); },
       "playthrough 2 takes 64 % of playthrough 1"},
      {"fast", "quick and waiting", [](Runs& r) {
         // The same 110 minutes fail above when a single playthrough has them. Here all five do,
         // so each still takes 100 % of the one before.
         for (auto& run : r) run = Playthrough(run.gameNth, {5, 9, 13, 18, 25, 40});
         r[1].stages[5].longestWaitSeconds = 900.0;
       }, nullptr},
      {"fast", "unfinished", [](Runs& r) { r[4].finished = false; r[4].stopReason = "stopped"; },
       "playthrough 5 did not finish"},
  };
  for (const auto& [model, name, change, expected] : cases) {
    SCOPED_TRACE(std::string(model) + ": " + name);
    // Built anew for each case, so that one change cannot leak into the next.
    Runs runs = FivePlaythroughs();
    change(runs);
    const std::vector<std::string> failures = BalanceReport::CheckBounds(BalanceBounds::ForModel(model), runs);
    if (expected == nullptr) {
      // The message is evaluated only when the expectation fails, which is when the list has a
      // front element.
      EXPECT_TRUE(failures.empty()) << failures.front();
    } else {
      EXPECT_TRUE(Names(failures, expected)) << (failures.empty() ? "no failure" : failures.front());
    }
  }
}

// Covers an unknown model, a count of zero, an unknown option and an option without its value.
TEST(BalanceApp, BadCommandLinesExitTwoWithTheUsage) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"balance", "--model", "lazy"}, {"balance", "--playthroughs", "0"}, {"balance", "--colour"},
           {"balance", "--seed"}}) {
    // The pointers lead into the strings of args, which must therefore stay alive and unchanged
    // during the call.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunBalanceApp(static_cast<int>(argv.size()), argv.data()), 2) << args[1];
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("usage:"), std::string::npos) << args[1];
  }
}

TEST(BalanceApp, ACheckThatBreaksABoundExitsOneNamingIt) {
  // One hour of play is a third of the first playthrough: it stops unfinished and too short.
  std::vector<std::string> args = {"balance", "--model", "typical", "--playthroughs", "1", "--limit-hours", "1",
                                   "--check"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  // Exit code 1 stands for a broken bound, apart from the 2 of an unusable command line.
  EXPECT_EQ(RunBalanceApp(static_cast<int>(argv.size()), argv.data()), 1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Pacing bounds of the typical player"), std::string::npos) << out;
  EXPECT_NE(out.find("- FAILED: playthrough 1 did not finish: stopped after 60 minutes"), std::string::npos) << out;
  // The text stops after the point, so the run may end a fraction of a minute past the limit.
  EXPECT_NE(out.find("- FAILED: playthrough 1 takes 60."), std::string::npos) << out;
}

}  // namespace
}  // namespace stall
