// Every key the game writes is one the key registry knows, on every path a player takes: each
// scenario script, and a tour of what no scenario does alone (a watched sponsor break, the switches,
// the statistics' flush, an attack, a backup, a new playthrough). After each the save passes the
// import check, and its export imports into a fresh save and exports again unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/LocalAdvertService.h"
#include "engine/store/SaveText.h"
#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveCheck.h"
#include "save/SaveKeys.h"
#include "save/SaveTransfer.h"
#include "support/TempDir.h"

namespace stall::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What no scenario does alone, on stage 1 of a player build (sponsor breaks on).
const std::vector<std::string> kTour = {
    "store set game_nth int 1",
    "store set game_nth_init_ok_1 bool true",
    "store set is_char_script_done_st01_start bool true",
    "store set is_short_cut_done_start bool true",
    "scene GameScene",
    "tap 20",
    "press canvas/HUD/AdButton",
    "press canvas/OkMessageWindow/Window/Box/OkButton",
    "wait 16",
    "press canvas/HUD/OptionButton",
    "press canvas/Windows/OptionWindow/Window/Box/MusicButton",
    "press canvas/Windows/OptionWindow/Window/Box/MotionButton",
    "press canvas/Windows/OptionWindow/Window/Box/HapticsButton",
    "press canvas/Windows/OptionWindow/Window/Box/AutoClickButton",
    "wait 60",
    "store backup",
    "scene StartScene",
};

struct Played {
  std::string name;
  std::vector<std::string> lines;
  bool sponsorBreaks = false;
};

std::vector<Played> EveryPath() {
  std::vector<Played> paths = {{"tour", kTour, true}};
  const fs::path scenarios = fs::path(STALL_ASSET_DIR).parent_path() / "tests" / "scenario";
  for (const auto& entry : fs::directory_iterator(scenarios)) {
    if (entry.path().extension() == ".sim") paths.push_back({entry.path().stem().string(), ReadLines(entry.path())});
  }
  return paths;
}

TEST(EveryKeyKnownTest, EveryPathLeavesASaveThatChecksAndExportsBackUnchanged) {
  const SaveLimits limits = SaveLimits::FromTables(Resources(STALL_ASSET_DIR));
  for (const Played& path : EveryPath()) {
    SCOPED_TRACE(path.name);
    TempDir dir("stall-every-key");
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.Path() / "save.db");
    {
      HeadlessGame game(*store);
      std::int64_t wall = 20'000LL * 86400;
      if (path.sponsorBreaks) game.adverts().UseSponsorBreak(*store, game.engine().Clock(), {}, [&] { return wall; });
      for (std::string line : path.lines) {
        // The scenarios' files go to this test's folder, not beside the same scenario run by ctest.
        if (const std::size_t at = line.find("/tmp/"); at != std::string::npos) {
          line.replace(at, 5, dir.Path().string() + "/");
        }
        ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
      }
    }
    const StoreEntries entries = store->CommittedEntries();
    for (const StoreEntry& entry : entries) EXPECT_NE(SaveKeys::Find(entry.key), nullptr) << entry.key;
    EXPECT_NO_THROW(SaveCheck::Check(entries, limits));
    if (path.sponsorBreaks) EXPECT_TRUE(store->Has(LocalAdvertService::DBKEY_DAY)) << "the tour watched a break";

    const std::string exported = SaveTransfer::Export(*store);
    std::unique_ptr<SqliteStore> other = SqliteStore::Open(dir.Path() / "other.db");
    SaveTransfer::Replace(*other, SaveTransfer::Inspect(exported, limits).entries, SaveBackupKeeper::WHY_IMPORT);
    EXPECT_EQ(SaveText::Read(SaveTransfer::Export(*other)).entries, SaveText::Read(exported).entries);
  }
}

TEST(EveryKeyKnownTest, TheDocsShowTheRegistry) {
  const fs::path docs = fs::path(STALL_ASSET_DIR).parent_path() / "docs" / "save-files.md";
  std::ifstream in(docs);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(SaveKeys::MarkdownTable()), std::string::npos)
      << "docs/save-files.md lacks the key table as the registry prints it; replace it with the output of "
         "`stallstream-sim save-keys`";
}

}  // namespace
}  // namespace stall::testing
