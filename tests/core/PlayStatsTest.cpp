// The statistics on the real stage 2: taps, their won and an unanswered attack are counted at once,
// reach the save within ten seconds of play in keys an import accepts, and the option window's
// 기록 shows them with the stage's and the playthrough's time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/PlayStats.h"
#include "engine/Resources.h"
#include "engine/store/MemoryStore.h"
#include "reliability/HeadlessGame.h"
#include "save/SaveCheck.h"
#include "save/SaveLimits.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {
namespace {

void RunLines(testing::HeadlessGame& game, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ASSERT_EQ(game.Run(line), 0) << line << "\n" << game.Output();
}

TEST(PlayStatsTest, TapsAndAMissedAttackAreSavedCheckedAndShown) {
  MemoryStore store;
  testing::HeadlessGame game(store);
  RunLines(game, {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                  "store set db_curr_stage_id int 2", "store set is_auto_click_enabled bool false",
                  "store set is_char_script_done_st02_start bool true", "store set is_short_cut_done_start bool true",
                  "scene GameScene", "frames 2", "tap 30"});
  GameController& controller = *GameController::GetInstance();
  ASSERT_NE(controller.playStats, nullptr) << "the layout places the statistics";
  const std::int64_t money = controller.moneyCount;
  EXPECT_FALSE(store.Has(PlayStats::DBKEY_TAPS)) << "a tap writes nothing more than before";
  RunLines(game, {"wait 31"});  // the attack at 28 s goes unanswered; ten seconds pass more than twice
  ASSERT_TRUE(store.Has(PlayStats::DBKEY_TAPS));
  EXPECT_EQ(store.GetLong(PlayStats::DBKEY_TAPS), 30);
  EXPECT_EQ(store.GetLong(PlayStats::DBKEY_WON_BY_TAPS), money) << "every won of the stage came from the taps";
  EXPECT_EQ(store.GetLong(PlayStats::DBKEY_ATTACKS_MISSED), 1);
  EXPECT_FALSE(store.Has(PlayStats::DBKEY_ATTACKS_AVOIDED));
  EXPECT_GE(store.GetLong("stat_seconds_stage_2"), 30);
  EXPECT_EQ(store.GetLong("stat_seconds_stage_2"), store.GetLong("stat_seconds_game_1"));
  EXPECT_NO_THROW(SaveCheck::Check(store.CommittedEntries(), SaveLimits::FromTables(game.resources())))
      << "an export holding the statistics imports";

  RunLines(game, {"call optionWindow.OpenWindow", "call optionWindow.OnStatsButtonClick"});
  const MessageWindow& page = *controller.noticeMessageWindow;
  ASSERT_TRUE(page.IsOpen());
  EXPECT_EQ(page.TitleText(), "기록");
  const std::string text = page.MessageText();
  for (const char* line : {"터치 30번", "놓침 1번", "막음 0번", "이 스테이지 0분 3", "이번 회차 0분 3"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
  }
}

TEST(PlayStatsTest, APartSecondCountedBeforeTheSaveIsReplacedStaysOutOfTheOneBroughtIn) {
  MemoryStore store;
  testing::HeadlessGame game(store);
  RunLines(game, {"store set game_nth int 1", "store set game_nth_init_ok_1 bool true",
                  "store set is_char_script_done_st01_start bool true", "store set is_short_cut_done_start bool true",
                  "scene GameScene", "frames 2"});
  PlayStats& stats = *GameController::GetInstance()->playStats;
  const auto seconds = [&store] { return store.Has("stat_seconds_stage_1") ? store.GetLong("stat_seconds_stage_1") : 0; };
  stats.Save();
  const std::int64_t before = seconds();
  stats.Update(0.7f);
  stats.SaveBeforeReplacing();  // an import: the save is replaced now
  stats.Update(0.5f);
  stats.Save();
  EXPECT_EQ(seconds(), before)
      << "half a second played after the import is not yet a second, whatever was counted before it";
}

}  // namespace
}  // namespace stall
