// A paid operation whose save is refused (a full disk, held here by SQLite's max_page_count on a
// real save file) leaves the game as the save holds it and tells the player; once space returns,
// the next save cannot keep a payment without what it bought.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "reliability/SimProgram.h"
#include "support/FullStore.h"

namespace stall {
namespace {

// Runs purchases against a real SQLite file that has no room left, and compares the running game
// with that file after each refusal. PaidCases supplies the setup lines and the operation. The
// test starts the scene, checkpoints, caps the file through PageCount, fills it and dumps it, in
// that order, and only then makes the purchase. Afterwards it lifts the cap and taps on in the
// same running game, so a charge left behind in memory would reach the save and show there.
std::int64_t PageCount(const std::filesystem::path& file) {
  return static_cast<std::int64_t>(std::filesystem::file_size(file) / 4096) + 64;
}

// The setup lines run before the scene starts, so the game begins with those values; the operation
// runs once, against the full store.
struct PaidCase {
  const char* name;
  std::vector<std::string> setup;
  std::string operation;
};

std::vector<PaidCase> PaidCases() {
  const std::vector<std::string> rich = {"store set db_money_count long 900000000000",
                                         "store set db_gem_count long 5000"};
  // Copies rich and appends the case's own lines, so with({}) is the two balances alone, and an
  // added line runs last and wins over an earlier one for the same key.
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> lines = rich;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  return {
      {"main level-up", with({}), "call gameController.OnMainLevelupClick"},
      {"gem level-up", with({}), "call gameController.OnGemLevelupClick"},
      {"shop item", with({}), "call gameController.OnShopItemBuyClick Speaker"},
      {"hire", with({"store set stage_main_level_1 int 20"}), "call gameController.OnEmployBuyClick st01_employ"},
      {"next stage", with({}), "call gameController.OnNextStageFinalDialogResult true"},
  };
}

class FullSaveTest : public ::testing::Test {
 protected:
  // Outlives the stores and games, which are locals of the test body.
  testing::TestFolder dir_;
};

TEST_F(FullSaveTest, ARefusedPaymentLeavesTheGameAsTheSaveHoldsItAndTellsThePlayer) {
  for (const PaidCase& c : PaidCases()) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir_ / (std::string("save-") + std::to_string(&c - &PaidCases()[0]) + ".db");
    std::filesystem::remove(file);
    auto store = SqliteStore::Open(file);
    // Declared after the store and so destroyed before it: its destructor unbinds GameDB while the
    // store still exists.
    testing::HeadlessGame game(*store);
    for (const std::string& line : {std::string("store set game_nth int 1"),
                                    std::string("store set game_nth_init_ok_1 bool true"),
                                    std::string("store set is_char_script_done_st01_start bool true"),
                                    std::string("store set is_short_cut_done_start bool true")}) {
      ASSERT_EQ(game.Run(line), 0) << game.Output();
    }
    for (const std::string& line : c.setup) ASSERT_EQ(game.Run(line), 0) << game.Output();
    ASSERT_EQ(game.Run("scene GameScene"), 0) << game.Output();
    ASSERT_EQ(game.Run("frames 2"), 0) << game.Output();
    // The cap comes from the size of the main file, so pages still waiting in a write-ahead log
    // have to be moved there first.
    store->Checkpoint();
    store->SetMaxPageCount(PageCount(file));
    testing::FillToTheBrim(*store);
    // Taken after the fill, so whatever the fill wrote is in both dumps and only the operation can
    // make them differ.
    const auto before = testing::DumpStore(*store);
    GameController* controller = GameController::GetInstance();
    ASSERT_NE(controller, nullptr);

    ASSERT_EQ(game.Run(c.operation), 0) << game.Output();

    EXPECT_EQ(testing::DumpStore(*store), before) << "nothing of the refused change was kept";
    EXPECT_EQ(controller->moneyCount, store->GetLong("db_money_count"));
    EXPECT_EQ(controller->gemCount, store->GetLong("db_gem_count"));
    // A level never bought has no key and counts as 0; the hire case stored 20 here, so it expects
    // 20.
    EXPECT_EQ(controller->playerLevel, store->Has("stage_main_level_1") ? store->GetInt("stage_main_level_1") : 0);
    EXPECT_EQ(controller->gemLevel, store->Has("gem_level") ? store->GetInt("gem_level") : 0);
    // The presence of the key stands for a cleared mission; its value is not read.
    for (const auto& [missionId, mission] : controller->missionInfos) {
      EXPECT_EQ(mission.isClear, store->Has("is_mission_clear_" + missionId)) << missionId;
    }
    ASSERT_EQ(game.Run("state"), 0);
    EXPECT_NE(game.Output().find("the save could not be written"), std::string::npos) << game.Output();
    EXPECT_NE(game.Output().find("\"errorMessageWindow\":{\"open\":true,\"title\":\"\",\"message\":\"저장하지 못했어요"),
              std::string::npos)
        << game.Output().substr(game.Output().rfind("\"windows\""), 300);
    EXPECT_EQ(game.engine().CurrentScene()->Name(), "GameScene");

    // Space returns: the next taps save money that belongs with the saved levels.
    store->SetMaxPageCount(1000000);
    ASSERT_EQ(game.Run("press canvas/ErrorMessageWindow/Window/Box/OkButton"), 0) << game.Output();
    ASSERT_EQ(game.Run("tap 3"), 0);
    ASSERT_EQ(game.Run("frames 4"), 0);
    EXPECT_EQ(controller->moneyCount, store->GetLong("db_money_count"));
    EXPECT_EQ(controller->playerLevel, store->Has("stage_main_level_1") ? store->GetInt("stage_main_level_1") : 0);
    // The balance started at exactly this amount and taps only add to it, so a lower value means
    // that a price was taken.
    EXPECT_GE(store->GetLong("db_money_count"), 900000000000) << "nothing was paid for what was not kept";
  }
}

}  // namespace
}  // namespace stall
