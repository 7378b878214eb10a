// Vibration on the real game: a purchase, the first second of an attack's warning and a failed
// avoid each ask the device for one buzz of its own length, nothing else does, and the option
// window's switch (kept in the save) silences them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerOptions.h"
#include "engine/Device.h"
#include "engine/store/MemoryStore.h"
#include "core/Haptics.h"
#include "reliability/HeadlessGame.h"

namespace stall {
namespace {

void RunLines(testing::HeadlessGame& game, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
}

// Stage 2 from the start: a level-up bought, then an attack left unanswered (its interval is 28 s).
std::vector<int> BuzzesOfARun(bool switchedOff) {
  MemoryStore store;
  testing::HeadlessGame game(store);
  RunLines(game, {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                  "store set db_curr_stage_id int 2", "store set db_money_count long 100000",
                  "store set is_auto_click_enabled bool false",
                  "store set is_char_script_done_st02_start bool true", "store set is_short_cut_done_start bool true",
                  "scene GameScene", "frames 2"});
  auto& device = dynamic_cast<RecordingDevice&>(game.engine().GetDevice());
  if (switchedOff) {
    RunLines(game, {"call optionWindow.OnHapticsButtonClick"});
    EXPECT_TRUE(store.GetBool(PlayerOptions::DBKEY_IS_HAPTICS_OFF)) << "the switch is kept in the save";
  }
  RunLines(game, {"call levelupWindow.OnMainUpgradeClick", "frames 2", "tap 5", "wait 31"});
  return device.vibrations;
}

TEST(HapticsTest, APurchaseAWarningAndAFailedAvoidEachBuzzOnce) {
  const std::vector<int> expected = {Haptics::kPurchaseMs, Haptics::kAttackWarningMs, Haptics::kAvoidFailMs};
  EXPECT_EQ(BuzzesOfARun(false), expected);
}

TEST(HapticsTest, TheSwitchOffSilencesEveryBuzz) { EXPECT_TRUE(BuzzesOfARun(true).empty()); }

}  // namespace
}  // namespace stall
