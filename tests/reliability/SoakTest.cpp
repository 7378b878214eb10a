// An hour of random play on every stage of three playthroughs, in the headless game over a real
// SQLite save: after every operation the game holds what its save holds, no counter is below
// zero and every level has its row. One test per stage and playthrough, so ctest runs them side
// by side; the game clock, not the wall clock, measures the hour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"
#include "save/GameDB.h"

namespace stall {
namespace {

// Added to the engine's clock when play begins and compared with it between operations, so it
// counts game seconds, however fast the machine steps through them.
constexpr float kHour = 3600.0f;
// Handed to HeadlessGame. At 2 frames a second, an hour of game time comes to about 7,200 frames.
constexpr int kFramesPerSecond = 2;

// The pair decides the start of the save, the seed and the test name, so no two params may be
// equal.
struct SoakParam {
  std::int32_t playthrough;
  std::int32_t stage;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SoakParam; without it a failure would show the parameter as raw bytes.
void PrintTo(const SoakParam& p, std::ostream* os) { *os << "playthrough " << p.playthrough << ", stage " << p.stage; }

// These lines write straight into the store and must run before the scene is loaded, so that the
// game starts from them. The type word in each line has to be the one GameDB reads the key with,
// since a key of another type counts as its default.
std::vector<std::string> StartLines(const SoakParam& p) {
  std::int64_t money = 2000000;
  // Eight times the money for each stage after the first: stage 1 starts with 2,000,000, stage 3
  // with 128,000,000 and stage 6 with 65,536,000,000. The last no longer fits 32 bits, hence int64
  // here and "long" in the script line.
  for (int s = 1; s < p.stage; ++s) money *= 8;
  std::vector<std::string> lines = {
      "store set game_nth int " + std::to_string(p.playthrough),
      "store set game_nth_init_ok_" + std::to_string(p.playthrough) + " bool true",
      "store set db_curr_stage_id int " + std::to_string(p.stage),
      "store set db_money_count long " + std::to_string(money),
      "store set db_gem_count long 200",
      "store set booster_count int 3",
      "store set streaming_coupon_count int 20",
      "store set is_short_cut_done_start bool true",
  };
  // All six stages are marked, not just the starting one, because NextStage can carry a run into
  // later stages.
  for (int s = 1; s <= 6; ++s) lines.push_back("store set is_char_script_done_st0" + std::to_string(s) + "_start bool true");
  return lines;
}

// One random operation of a player, as script lines.
class RandomPlayer {
 public:
  // With the same seed and the same state of the game at each call, the same operations come out
  // again. Another standard library may draw differently, as the distributions are not fixed by
  // the C++ standard.
  explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

  // The number of case labels is the weight: of 18 draws, 4 tap, 3 wait, 2 press the main
  // level-up, and each remaining operation has 1, with 17 falling to the default. The lines are
  // returned rather than run, so that the caller can check the game after each line and not just
  // after the whole operation.
  std::vector<std::string> Next(const GameController& game) {
    switch (Pick(18)) {
      case 0: case 1: case 2: case 3: return {"tap " + std::to_string(Range(1, 30))};
      case 4: case 5: case 6: return {"wait " + std::to_string(Range(1, 40))};
      case 7: case 8: return {"call gameController.OnMainLevelupClick"};
      case 9: return {"call gameController.OnGemLevelupClick"};
      case 10: return {"call gameController.HandleBoosterClick", "wait " + std::to_string(Range(1, 12))};
      case 11: return {"ad finished", "call gameController.OnAdButtonClick", "call okMessageWindow.OnOkButtonClick", "frames 2"};
      case 12: return Shop(game);
      case 13: return Employ(game);
      // The vector type is spelled out because a bare braced list cannot be an operand of the
      // conditional operator.
      case 14: return game.stageId == 6 ? Broadcast() : std::vector<std::string>{"tap 5"};
      case 15: return {"call gameController.OnMukbangLevelUpButtonClick", "tap 2"};
      case 16: return {Pick(2) ? "call gameController.SetAutoClickEnable false" : "call gameController.SetAutoClickEnable true"};
      default: return NextStage(game);
    }
  }

 private:
  // Both bounds of the distribution are inclusive, so Pick(4) gives 0 to 3. n must be at least 1:
  // with 0 the range would be 0 to -1, which the distribution does not allow.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int Range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // The ids come from the missions the controller holds now, so they follow the game when it moves
  // to another stage.
  std::vector<std::string> Shop(const GameController& game) {
    std::vector<std::string> items;
    for (const auto& [id, mission] : game.missionInfos) {
      if (mission.missionType == MissionInfo::MISSION_TYPE_SHOP) items.push_back(id);
    }
    switch (Pick(4)) {
      case 0: return {"call gameController.OnShopExchangeClick"};
      case 1: return {"call gameController.HandleBoosterBuy"};
      case 2: return {"call gameController.OnShopTicketBuyClick " + std::to_string(Range(1, 3))};
      default:
        // Guards the draw below, which needs at least one item to pick from.
        if (items.empty()) return {"tap"};
        return {"call gameController.OnShopItemBuyClick " + items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))]};
    }
  }

  // Stage 6 buys or upgrades one of three buff types. The other stages take the first employ
  // mission in map order without looking at isClear, so one that is already cleared can be asked
  // for again.
  std::vector<std::string> Employ(const GameController& game) {
    if (game.stageId == 6) {
      const std::string type(MissionInfo::BUFF_EMP_TYPES[static_cast<std::size_t>(Pick(3))]);
      if (Pick(2)) return {"call gameController.OnBuffEmpUpgradeButtonClick " + type};
      return {"call gameController.OnBuffEmpBuyButtonClick " + type + " " + std::to_string(Range(1, 3))};
    }
    for (const auto& [id, mission] : game.missionInfos) {
      if (mission.missionType == MissionInfo::MISSION_TYPE_EMPLOY) return {"call gameController.OnEmployBuyClick " + id};
    }
    return {"tap"};
  }

  // Returned as separate lines, so the save is also compared in the middle of a broadcast: after
  // the invitation, the start, the taps and the wait, not just after the exit.
  std::vector<std::string> Broadcast() {
    return {"call gameController.OnOnAirButtonClick",
            "call gameController.OnInviteButtonClick " + std::to_string(Range(1, 3)),
            "call gameController.HandleMukbangStartClick", "tap " + std::to_string(Range(5, 60)), "wait 20",
            "call gameController.HandleMukbangExit", "frames 2"};
  }

  // As a player would: only with every mission cleared, and never the last stage's ending.
  std::vector<std::string> NextStage(const GameController& game) {
    if (game.stageId >= 6 || !game.IsAllMissionClear()) return {"tap 3"};
    return {"call gameController.OnNextStageButtonClick", "call gameController.OnNextStageDialogResult true",
            "call gameController.OnNextStageFinalDialogResult true", "frames 3"};
  }

  std::mt19937 rng_;
};

// The game against its save, its limits and its tables; the first difference, or nothing.
::testing::AssertionResult Sound(const GameController& game) {
  const GameDB& db = GameDB::GetInstance();
  // Problems are gathered instead of returned one at a time, so a single failure message shows all
  // the values that disagree together.
  std::vector<std::string> problems;
  // Both sides widen to int64, which lets 32-bit levels, 64-bit money and flags share one check; a
  // flag compares as 0 or 1.
  auto same = [&](const char* what, std::int64_t held, std::int64_t saved) {
    if (held != saved) problems.push_back(std::string(what) + " is " + std::to_string(held) + ", saved " + std::to_string(saved));
  };
  same("money", game.moneyCount, db.LoadMoneyCount());
  same("gems", game.gemCount, db.LoadGemCount());
  same("boosters", game.boosterCount, db.LoadBoosterCount());
  same("tickets", game.ticketCount, db.LoadTicketCount());
  same("subscribers", game.subscriberCount, db.LoadSubscriberCount());
  same("stage", game.stageId, db.LoadCurrStageId());
  same("playthrough", game.gameNth, db.LoadGameNth());
  // The main level is saved per stage, so it is looked up under the stage in play: at stage 3 that
  // is the key stage_main_level_3.
  same("main level", game.playerLevel, db.LoadPlayerLevel(game.stageId));
  same("gem level", game.gemLevel, db.LoadGemLevel());
  same("mukbang level", game.mukbangLevel, db.LoadMukbangLevel());
  same("guest open level", game.guestOpenLevel, db.LoadGuestOpenLevel());
  same("auto-click", game.isAutoClickEnabled, db.LoadIsAutoClickEnabled());
  for (const auto& [id, mission] : game.missionInfos) {
    // The temporary string lives until the end of this statement, so the pointer from c_str()
    // stays valid during the call.
    same(("mission " + id + " cleared").c_str(), mission.isClear, db.LoadIsMissionClear(id));
    same(("mission " + id + " count").c_str(), mission.clearCount, db.LoadMissionClearCount(id));
  }

  auto atLeastZero = [&](const char* what, std::int64_t value) {
    if (value < 0) problems.push_back(std::string(what) + " is negative: " + std::to_string(value));
  };
  atLeastZero("money", game.moneyCount);
  atLeastZero("gems", game.gemCount);
  atLeastZero("boosters", game.boosterCount);
  atLeastZero("tickets", game.ticketCount);
  atLeastZero("subscribers", game.subscriberCount);

  // A level is used as a row index: with 30 rows, 0 to 29 pass and 30 fails.
  auto inTable = [&](const char* what, std::int64_t level, std::size_t rows) {
    if (level < 0 || static_cast<std::size_t>(level) >= rows) {
      problems.push_back(std::string(what) + " " + std::to_string(level) + " has no row (" + std::to_string(rows) + " rows)");
    }
  };
  inTable("main level", game.playerLevel, game.playerLevelInfos.size());
  inTable("gem level", game.gemLevel, game.gemLevelInfos.size());
  inTable("mukbang level", game.mukbangLevel, game.mukbangLevelInfos.size());
  // Guest levels count from 1; 0 is "none yet".
  inTable("guest open level", game.guestOpenLevel, game.guestInfos.size() + 1);
  // The extra row makes room for 0: with 10 guests, levels 0 to 10 pass.
  inTable("guest level", game.guestLevel, game.guestInfos.size() + 1);

  if (problems.empty()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  for (const std::string& p : problems) failure << p << "; ";
  return failure;
}

class SoakTest : public ::testing::TestWithParam<SoakParam> {};

// Destruction runs in reverse order of declaration: the game goes first, then the store it refers
// to, then the folder with the database file. Keep dir, store and game in this order.
TEST_P(SoakTest, AnHourOfRandomPlayKeepsTheGameAndItsSaveSound) {
  const SoakParam p = GetParam();
  testing::TestFolder dir;
  auto store = SqliteStore::Open(dir / "save.db");
  // Stages stay below 100, so every pair has its own seed: playthrough 2, stage 3 gives 203. The
  // game and the player share it, which lets a failed run be repeated.
  const std::uint32_t seed = static_cast<std::uint32_t>(100 * p.playthrough + p.stage);
  testing::HeadlessGame game(*store, seed, kFramesPerSecond);
  for (const std::string& line : StartLines(p)) ASSERT_EQ(game.Run(line), 0) << line << game.Output();
  ASSERT_EQ(game.Run("scene GameScene"), 0) << game.Output();

  RandomPlayer player(seed);
  std::map<std::string, int> errors;  // operations that ended with an error, by message
  std::string lastError;
  // Taken after the scene has loaded, so the time spent on loading is not part of the hour.
  const float end = game.engine().Clock().time + kHour;
  int operations = 0;
  // The clock is read between operations, so the last one may run past the end.
  while (game.engine().Clock().time < end) {
    const GameController* controller = GameController::GetInstance();
    ASSERT_NE(controller, nullptr) << "the game scene is gone after " << operations << " operations";
    for (const std::string& line : player.Next(*controller)) {
      ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
      // A script error does not fail the test; it is counted and printed at the end. Only a change
      // of message counts, so the same error twice in a row is one entry.
      if (game.engine().LastError() != lastError) {
        lastError = game.engine().LastError();
        ++errors[lastError];
      }
      // Between paying for the next stage and its start the old scene still runs: not yet comparable.
      if (game.engine().IsSceneSwitchPending()) continue;
      // Fetched again because the line just run may have replaced the scene, and the pointer from
      // before it could then be stale.
      controller = GameController::GetInstance();
      ASSERT_NE(controller, nullptr) << "the game scene is gone after \"" << line << "\"";
      ASSERT_TRUE(Sound(*controller)) << "after \"" << line << "\" (operation " << operations << ")";
      // Counts checked lines rather than whole operations; those skipped during a scene switch are
      // left out.
      ++operations;
    }
  }
  std::printf("[ playthrough %d, stage %d ] %d operations; now on stage %d with %lld won\n", p.playthrough, p.stage,
              operations, GameController::GetInstance()->stageId,
              static_cast<long long>(GameController::GetInstance()->moneyCount));
  for (const auto& [error, count] : errors) std::printf("  %d x %s\n", count, error.c_str());
}

std::vector<SoakParam> AllStages() {
  std::vector<SoakParam> params;
  for (std::int32_t playthrough = 1; playthrough <= 3; ++playthrough) {
    for (std::int32_t stage = 1; stage <= 6; ++stage) params.push_back({playthrough, stage});
  }
  return params;
}

// Three playthroughs of six stages make 18 tests.
INSTANTIATE_TEST_SUITE_P(EveryStage, SoakTest, ::testing::ValuesIn(AllStages()),
                         [](const ::testing::TestParamInfo<SoakParam>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and the
                           // names must be unique: Playthrough2Stage3, for example.
                           return "Playthrough" + std::to_string(info.param.playthrough) + "Stage" +
                                  std::to_string(info.param.stage);
                         });

}  // namespace
}  // namespace stall
