// A new start wipes the save but not the player's own choices: the switches outlive every start,
// the statistics a new playthrough, and only starting again from nothing clears the statistics.
#include <gtest/gtest.h>

#include "core/GameLogics.h"
#include "core/PlayStats.h"
#include "core/PlayerOptions.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"

namespace stall {
namespace {

TEST(PlayerOptionsTest, ANewStartKeepsTheSwitchesAndANewPlaythroughTheStatistics) {
  struct Case {
    const char* what;
    std::int32_t gameNth;
    bool keepMoney;
    bool statisticsKept;
  };
  for (const Case c : {Case{"the next playthrough", 2, true, true}, Case{"again from nothing", 1, false, false}}) {
    SCOPED_TRACE(c.what);
    MemoryStore store;
    GameDB& db = GameDB::GetInstance();
    db.UseStore(&store);
    PlayerOptions::SaveMusicOn(false);
    PlayerOptions::SaveReducedMotion(true);
    PlayerOptions::SaveHapticsOn(false);
    store.SetLong(PlayStats::DBKEY_TAPS, 1234);
    store.SetLong("stat_seconds_game_1", 600);
    store.SetLong("db_money_count", 99);
    store.SetInt("stage_main_level_1", 12);
    GameLogics::InitGameNth(c.gameNth, c.keepMoney);
    EXPECT_FALSE(PlayerOptions::LoadMusicOn());
    EXPECT_TRUE(PlayerOptions::LoadReducedMotion(false));
    EXPECT_FALSE(PlayerOptions::LoadHapticsOn());
    EXPECT_FALSE(store.Has("stage_main_level_1")) << "the progress itself is wiped";
    EXPECT_EQ(store.Has(PlayStats::DBKEY_TAPS), c.statisticsKept);
    EXPECT_EQ(store.Has("stat_seconds_game_1"), c.statisticsKept);
    if (c.statisticsKept) EXPECT_EQ(store.GetLong(PlayStats::DBKEY_TAPS), 1234);
    db.UseStore(nullptr);
  }
}

}  // namespace
}  // namespace stall
