// A save cut short anywhere, as a full disk or a pulled cable leaves it, is seen as damage at
// start-up and kept aside with a notice; and a first start never empties a save that holds
// progress without keeping a copy and telling the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "features/title/StartSceneController.h"
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveRecovery.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"
#include "save/GameDB.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr std::int64_t kMoney = 693760000;

// A stage-6 player's save, with enough flags that the table spans several pages.
void WriteStageSixSave(KeyValueStore& store) {
  StoreTransaction transaction(store);
  store.SetInt("game_nth", 1);
  store.SetBool("game_nth_init_ok_1", true);
  store.SetInt("db_curr_stage_id", 6);
  store.SetLong("db_money_count", kMoney);
  store.SetLong("db_gem_count", 321);
  store.SetInt("stage_main_level_6", 40);
  store.SetInt("mukbang_level", 5);
  for (int stage = 1; stage <= 6; ++stage) {
    for (int mission = 1; mission <= 30; ++mission) {
      store.SetBool("is_mission_clear_st0" + std::to_string(stage) + "_mission_" + std::to_string(mission), true);
    }
  }
  transaction.Commit();
}

bool HoldsTheProgress(const KeyValueStore& store) {
  return store.Has("db_curr_stage_id") && store.GetInt("db_curr_stage_id") == 6 &&
         store.Has("stage_main_level_6") && store.GetInt("stage_main_level_6") == 40 &&
         store.Has("db_money_count") && store.GetLong("db_money_count") == kMoney;
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if ((name.find(".damaged-") != std::string::npos || name.find(".kept-") != std::string::npos) &&
        name.ends_with(".db")) {
      kept.push_back(entry.path());
    }
  }
  return kept;
}

// The desktop game's start: recover, mark, run the title.
struct StartOutcome {
  bool progressKept = false;
  bool noticeUp = false;
  std::vector<fs::path> kept;
  std::string output;
};

StartOutcome StartLikeTheDesktopGame(const fs::path& save) {
  StartOutcome outcome;
  LogCapture log;
  SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(save);
  if (opened.keptAs) opened.store->SetBool(StartSceneController::DBKEY_IS_SAVE_RECOVERED, true);
  {
    testing::HeadlessGame game(*opened.store);
    EXPECT_EQ(game.Run("scene StartScene"), 0) << game.Output();
    EXPECT_EQ(game.Run("state"), 0);
    outcome.output = game.Output();
  }
  outcome.progressKept = HoldsTheProgress(*opened.store);
  outcome.noticeUp = opened.store->Has(StartSceneController::DBKEY_IS_SAVE_RECOVERED);
  outcome.kept = KeptFiles(save.parent_path());
  return outcome;
}

class SaveTruncationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      auto store = SqliteStore::Open(original_);
      WriteStageSixSave(*store);
    }
    // Closed: the log is in the file, as a game that quit normally leaves it.
    ASSERT_FALSE(fs::exists(original_.string() + "-wal"));
    bytes_ = ReadBytes(original_);
    ASSERT_GE(bytes_.size(), 3u * kPage) << "the save should span several pages";
  }

  static constexpr std::size_t kPage = 4096;
  testing::TestFolder dir_;
  fs::path original_ = dir_ / "original.db";
  std::string bytes_;
};

// Every page boundary, a byte either side, and points inside each page; also inside the header.
std::set<std::size_t> CutPoints(std::size_t size, std::size_t page) {
  std::set<std::size_t> cuts = {0, 1, 50, 99, 100, 101};
  for (std::size_t start = 0; start < size; start += page) {
    for (std::size_t offset : {page - 1, page, page + 1, std::size_t{8}, page / 4, page / 2, page - 100, page - 8}) {
      if (start + offset < size) cuts.insert(start + offset);
    }
  }
  cuts.insert(size - 1);
  return cuts;
}

TEST_F(SaveTruncationTest, ASaveCutAnywhereKeepsTheProgressOrIsKeptAsideWithANotice) {
  int keptAside = 0;
  for (const std::size_t cut : CutPoints(bytes_.size(), kPage)) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut) + " of " + std::to_string(bytes_.size()));
    const fs::path folder = dir_ / ("cut-" + std::to_string(cut));
    const fs::path save = folder / "save.db";
    WriteBytes(save, bytes_.substr(0, cut));

    const StartOutcome outcome = StartLikeTheDesktopGame(save);

    if (outcome.progressKept) continue;
    ++keptAside;
    ASSERT_EQ(outcome.kept.size(), 1u) << outcome.output;
    EXPECT_EQ(ReadBytes(outcome.kept.front()), bytes_.substr(0, cut)) << "kept byte for byte";
    EXPECT_TRUE(outcome.noticeUp) << outcome.output;
    EXPECT_NE(outcome.output.find("save_recovered"), std::string::npos) << outcome.output;
  }
  // Every cut loses a page's worth of the table: none of them may pass for a readable save.
  EXPECT_EQ(keptAside, static_cast<int>(CutPoints(bytes_.size(), kPage).size()));
}

TEST_F(SaveTruncationTest, TheSimulatorRefusesACutSaveAndLeavesItAsItWas) {
  for (const std::size_t cut : {std::size_t{4200}, bytes_.size() - 92, bytes_.size() - 1}) {
    // Cut inside the last page, only the length check sees it.
    const bool lastPage = cut > bytes_.size() - kPage;
    SCOPED_TRACE("cut at byte " + std::to_string(cut));
    const fs::path save = dir_ / "save.db";
    WriteBytes(save, bytes_.substr(0, cut));
    WriteBytes(dir_ / "script.sim", "scene StartScene\nstate\n");
    const testing::SimRun run = testing::RunSim({"--save", save.string(), (dir_ / "script.sim").string()});
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.err.find(save.string()), std::string::npos) << run.err;
    if (lastPage) {
      EXPECT_NE(run.err.find("is cut short"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(save), bytes_.substr(0, cut));
  }
}

TEST_F(SaveTruncationTest, ReadableSavesOfEveryLengthStillOpen) {
  // The check must not refuse a healthy save: closed, or with its last writes only in the log.
  EXPECT_TRUE(StartLikeTheDesktopGame(original_).progressKept);
  EXPECT_TRUE(KeptFiles(dir_.path()).empty());
  {
    auto store = SqliteStore::Open(original_);
    StoreTransaction transaction(*store);
    for (int i = 0; i < 400; ++i) store->SetLong("entry_" + std::to_string(i), i);
    transaction.Commit();
    fs::copy_file(original_, dir_ / "grown.db");
    fs::copy_file(original_.string() + "-wal", dir_ / "grown.db-wal");
  }
  ASSERT_LT(fs::file_size(dir_ / "grown.db"), fs::file_size(original_)) << "the log holds the new pages";
  EXPECT_TRUE(StartLikeTheDesktopGame(dir_ / "grown.db").progressKept);
  EXPECT_TRUE(KeptFiles(dir_.path()).empty());
}

// The mark of a prepared playthrough lost, whatever took it: the first start keeps a copy.
TEST_F(SaveTruncationTest, AFirstStartKeepsACopyOfASaveWithProgressAndTellsThePlayer) {
  {
    auto store = SqliteStore::Open(original_);
    store->Delete("game_nth_init_ok_1");
    store->Delete("game_nth");
  }
  const std::string before = ReadBytes(original_);
  const StartOutcome outcome = StartLikeTheDesktopGame(original_);

  EXPECT_FALSE(outcome.progressKept) << "a fresh game starts";
  EXPECT_TRUE(outcome.noticeUp);
  ASSERT_EQ(outcome.kept.size(), 1u);
  EXPECT_NE(outcome.kept.front().filename().string().find("original.kept-"), std::string::npos);
  auto copy = SqliteStore::Open(outcome.kept.front());
  EXPECT_TRUE(HoldsTheProgress(*copy));
  EXPECT_FALSE(copy->Has("game_nth_init_ok_1"));
}

TEST(SaveWithoutCopiesTest, AFirstStartKeepsTheProgressWhereTheStoreKeepsNoCopies) {
  MemoryStore store;
  WriteStageSixSave(store);
  store.Delete("game_nth_init_ok_1");
  {
    testing::HeadlessGame game(store);
    ASSERT_EQ(game.Run("scene StartScene"), 0) << game.Output();
    ASSERT_EQ(game.Run("state"), 0);
    EXPECT_NE(game.Output().find("kept as it is"), std::string::npos) << game.Output();
  }
  EXPECT_TRUE(HoldsTheProgress(store));
  EXPECT_TRUE(store.GetBool("game_nth_init_ok_1"));
}

TEST(SaveWithoutCopiesTest, AFreshSaveStillStartsAFreshGame) {
  MemoryStore store;
  store.SetBool(StartSceneController::DBKEY_IS_SAVE_RECOVERED, true);
  {
    testing::HeadlessGame game(store);
    ASSERT_EQ(game.Run("scene StartScene"), 0) << game.Output();
  }
  EXPECT_EQ(store.GetLong("db_money_count"), 10000);
  EXPECT_TRUE(store.GetBool("game_nth_init_ok_1"));
  EXPECT_TRUE(store.GetBool(StartSceneController::DBKEY_IS_SAVE_RECOVERED));
}

}  // namespace
}  // namespace stall
