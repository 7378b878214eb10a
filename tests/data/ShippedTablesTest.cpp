/*
 * Loads the tables from the real asset directory and checks them against what the game code
 * expects of them. One test loads the tables for each playthrough and stage and accepts no log
 * line, and the other checks that ids spelled out in code exist in the data. Cost rows are loaded
 * first, because the stage, level, gem, guest and mission loaders take a selected row as an
 * argument. Mission loading also takes the GameDB singleton, so the fixture lends it an in-memory
 * store for the length of each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/CharacterScriptInfo.h"
#include "data/GemLevelInfo.h"
#include "data/GuestInfo.h"
#include "data/InAppInfo.h"
#include "data/MessageInfo.h"
#include "data/MissionInfo.h"
#include "data/MukbangGuestScriptInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/MukbangPointInfo.h"
#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelInfo.h"
#include "data/StageInfo.h"
#include "data/SubscriberInfo.h"
#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Format.h"
#include "save/GameDB.h"

namespace stall {
namespace {

Resources Shipped() { return Resources(STALL_ASSET_DIR); }

class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override { GameDB::GetInstance().UseStore(&store_); }
  // GameDB outlives the fixture and is handed only the address of store_. It has to be detached
  // here, before the fixture's destructor ends the store's life.
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }
  MemoryStore store_;
};

TEST_F(ShippedTables, EveryStageAndPlaythroughLoadsQuietly) {
  // The capture must exist before the first load, since the loop at the end of the test turns each
  // captured line into a failure.
  LogCapture log;
  const Resources resources = Shipped();
  const auto costs = NextGameCostInfo::Load(resources);
  // This is an assertion because everything below selects its row from costs.
  ASSERT_GE(costs.size(), 2u);
  for (std::int32_t game = 1; game <= NextGameCostInfo::MAX_GAME_NTH; ++game) {
    // The guest table depends on the playthrough but not on the stage, so it is loaded once per
    // game with the mukbang row.
    const NextGameCostInfo& mukbang = NextGameCostInfo::Select(costs, game, NextGameCostInfo::STAGE_MUKBANG);
    EXPECT_EQ(GuestInfo::Load(resources, mukbang).size(), 15u);
    for (std::int32_t stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE("game " + std::to_string(game) + " stage " + std::to_string(stage));
      const NextGameCostInfo& cost = NextGameCostInfo::Select(costs, game, stage);
      EXPECT_GT(cost.clickCost, 0);
      EXPECT_GT(cost.costMulipleValue, 0);
      const StageInfo stageInfo = StageInfo::Load(resources, stage, cost);
      // Stages 1 to 5 have attacks and stage 6 has none. Stage 6 is also the last one, so the
      // next-stage cost and guard time are required only below it.
      EXPECT_EQ(stageInfo.isAttackGame(), stage < 6);
      EXPECT_GT(stageInfo.exchangeMoney, 0);
      EXPECT_GE(stageInfo.gemFindCountMax, stageInfo.gemFindCountMin);
      if (stage < 6) {
        EXPECT_GT(stageInfo.nextStageCost, 0);
        EXPECT_GT(stageInfo.guardTime, 0);
      }
      const auto levels = PlayerLevelInfo::Load(resources, stage, cost);
      EXPECT_GE(PlayerLevelInfo::MAX_LEVEL, 30);
      EXPECT_GT(levels.back()->cost, levels[1]->cost);
      EXPECT_FALSE(GemLevelInfo::Load(resources, cost).empty());
      EXPECT_FALSE(MissionInfo::Load(resources, GameDB::GetInstance(), stage, cost).empty());
    }
  }
  // There is one entry more than the top level of 50, so the size and MAX_LEVEL differ by one.
  EXPECT_EQ(MukbangLevelInfo::Load(resources).size(), 51u);
  EXPECT_EQ(MukbangLevelInfo::MAX_LEVEL, 50) << "the mission mukbang_level_50 clears at the top level";
  EXPECT_FALSE(MukbangPointInfo::Load(resources).empty());
  EXPECT_GT(SubscriberInfo::Load(resources).back().subscriberCount, 10'000'000);
  EXPECT_EQ(MukbangGuestScriptInfo::Load(resources).size(), 15u);
  EXPECT_FALSE(MessageInfo::Load(resources).empty());
  EXPECT_FALSE(CharacterScriptInfo::Load(resources).empty());
  EXPECT_FALSE(InAppInfo::Load(resources).empty());
  for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
}

TEST_F(ShippedTables, HoldEveryIdTheRulesName) {
  const Resources resources = Shipped();
  const MessageInfo::Map messages = MessageInfo::Load(resources);
  const CharacterScriptInfo::Map scripts = CharacterScriptInfo::Load(resources);
  // The check is non-fatal, so one run reports all the missing message ids instead of stopping at
  // the first.
  const auto requireMessage = [&](const std::string& id) { EXPECT_TRUE(messages.Contains(id)) << "message " << id; };
  for (const char* id : {"req_money", "req_gem", "req_ticket", "req_invite_ticket", "req_on_air_cooltime",
                         "req_buy_auto_level", "req_employ_level", "next_stage_dialog", "next_stage_ok",
                         "totalbunsik_title", "totalbunsik_msg", "show_ad_dialog", "ad_not_ready", "ad_skipped",
                         "ad_failed", "ad_error", "restart_warning", "continue_game_warning"}) {
    requireMessage(id);
  }
  for (int stage = 1; stage <= 6; ++stage) {
    // D2 pads the stage to two digits, so stage 3 asks for "stage03_food", "st03_start" and
    // "st03_employ_hello".
    requireMessage(Format("stage{0:D2}_food", {stage}));
    EXPECT_TRUE(scripts.Contains(Format("st{0:D2}_start", {stage}))) << stage;
    EXPECT_TRUE(scripts.Contains(Format("st{0:D2}_employ_hello", {stage}))) << stage;
  }
  for (const std::string_view type : MissionInfo::BUFF_EMP_TYPES) {
    requireMessage(Format("st06_employ_{0}_name", {type}));
    requireMessage(Format("st06_employ_{0}_desc", {type}));
    // Each buff type needs a name, a description and one text per level; level 3 asks for an id
    // ending in "_level_03".
    for (int level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
      requireMessage(Format("st06_employ_{0}_level_{1:D2}", {type, level}));
    }
  }

  bool viewAd = false;
  for (const InAppInfo& reward : InAppInfo::Load(resources)) viewAd = viewAd || reward.actionId == "view_AD";
  EXPECT_TRUE(viewAd) << "the advert reward row";

  // One cost row serves all six stages here, because this test looks at ids, types and groups and
  // not at prices.
  const NextGameCostInfo cost = NextGameCostInfo::Load(resources).front().at(1);
  // Collects the mission ids of all stages. It lives outside the loop so that insert() fails on an
  // id already seen in an earlier stage.
  std::set<std::string> allIds;
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const MissionInfo::Map missions = MissionInfo::Load(resources, GameDB::GetInstance(), stage, cost);
    int maxLevelMissions = 0;
    int employMissions = 0;
    // Groups may repeat or step up by one: 1, 1, 2, 3 passes, while 1, 3 fails at the 3 and 1, 2,
    // 1 fails at the last 1.
    int lastGroup = 0;
    for (const auto& [id, mission] : missions) {
      EXPECT_TRUE(allIds.insert(id).second) << id << " is in two stage tables and would share its saved state";
      if (mission.missionType == MissionInfo::MISSION_TYPE_MAXLEVEL) ++maxLevelMissions;
      // A mission counts as an employee by its type or by its buff. The single condition keeps one
      // that matches both from being counted twice.
      if (mission.missionType == MissionInfo::MISSION_TYPE_EMPLOY || mission.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID) {
        ++employMissions;
      }
      if (mission.missionType == MissionInfo::MISSION_TYPE_SHOP) requireMessage("shop_" + id);
      // The mission window expects groups 1, 2, 3 ... in order of first appearance.
      EXPECT_TRUE(mission.missionGroupNo == lastGroup || mission.missionGroupNo == lastGroup + 1) << id;
      lastGroup = mission.missionGroupNo;
    }
    EXPECT_EQ(maxLevelMissions, 1);
    // Stages with attacks need exactly one such mission, and stage 6 must have none.
    EXPECT_EQ(employMissions, stage < 6 ? 1 : 0);
    if (stage == 6) {
      for (const char* id : {"mukbang_level_50", "shop_level_up", "guest_level_15", "subscriber_1000", "buy_building",
                             "buy_univ"}) {
        EXPECT_TRUE(missions.Contains(id)) << id;
      }
      for (int i = 1; i <= 7; ++i) EXPECT_TRUE(missions.Contains(Format("add_menu_{0:D2}", {i}))) << i;
      for (int i = 1; i <= 5; ++i) EXPECT_TRUE(missions.Contains(Format("sauce_level_{0:D2}", {i}))) << i;
      for (const std::string_view type : MissionInfo::BUFF_EMP_TYPES) {
        for (int level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
          EXPECT_TRUE(missions.Contains(MissionInfo::GetBuffEmpMissionId(type, level))) << type << level;
        }
      }
    }
  }
  // These ids may sit in any stage table, so they can be checked only after the loop has gathered
  // all six.
  EXPECT_TRUE(allIds.count("Speaker") && allIds.count("sell_umbrella")) << "the scenery's shop objects";
  for (const auto& [id, lines] : scripts) {
    if (id.starts_with("mission_")) {
      // The prefix "mission_" is 8 characters long, so "mission_Speaker" must match a mission
      // "Speaker". The reverse is not required: a mission may have no script.
      EXPECT_TRUE(allIds.count(id.substr(8))) << id << " names no mission";
    }
  }
}

}  // namespace
}  // namespace stall
