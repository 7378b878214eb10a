/*
 * Loads a stage's missions from fixture tables and checks how each record combines table cells,
 * the cost multiplier and the progress held in the save. Load reads the cleared flag and count
 * through GameDB while it builds the map, so a test has to save progress before loading. The
 * resulting map keeps the order of the table, and a repeated id makes the load fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataFixtures.h"
#include "data/MissionInfo.h"
#include "data/TableError.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"

namespace stall {
namespace {

using testing::CostInfo;
using testing::DataFixture;
using testing::ErrorMessage;

// Points the GameDB singleton at a fresh in-memory store for each test. TearDown detaches it
// before the store is destroyed, so the singleton never keeps a dangling pointer into the next
// test.
class MissionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { GameDB::GetInstance().UseStore(&store_); }
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  GameDB& db() { return GameDB::GetInstance(); }

  MemoryStore store_;
};

TEST_F(MissionInfoTest, BuildsRecordsInTableOrder) {
  const MissionInfo::Map missions = MissionInfo::Load(DataFixture("basic"), db(), 1, CostInfo(10, 4));
  std::vector<std::string> ids;
  for (const auto& [id, mission] : missions) ids.push_back(id);
  // The empty id in third place shows that this is table order: sorting by id would put it first.
  EXPECT_EQ(ids, (std::vector<std::string>{"Speaker", "st01_employ", "", "st01_max_level"}))
      << "a row without St_mission is skipped; an empty id is kept";

  const MissionInfo& speaker = missions.At("Speaker");
  EXPECT_EQ(speaker.missionGroupNo, 1);
  EXPECT_EQ(speaker.missionType, MissionInfo::MISSION_TYPE_SHOP);
  EXPECT_EQ(speaker.missionGroupName, "가게 꾸미기");
  EXPECT_EQ(speaker.missionKor, "스피커");
  EXPECT_EQ(speaker.shopItemImage, "shop_speaker");
  EXPECT_EQ(speaker.costMoney, 10000) << "\"2500\" times 4";
  EXPECT_EQ(speaker.costGem, 3) << "gems are not multiplied";
  EXPECT_EQ(speaker.buff, 50);
  EXPECT_EQ(speaker.buffType, MissionInfo::BUFF_TYPE_CLICK);
  EXPECT_EQ(speaker.clearGem, 2);

  const MissionInfo& employ = missions.At("st01_employ");
  // The multiplier is 4 here, so the unreadable-looking "None" is taken as 0 before scaling and
  // raises no error for this kind of mission.
  EXPECT_EQ(employ.costMoney, 0) << "\"None\" costs nothing";
  EXPECT_EQ(employ.buffType, MissionInfo::BUFF_TYPE_AUTO_AVOID);
  EXPECT_EQ(employ.shopItemImage, "");
  EXPECT_EQ(missions.At("st01_max_level").missionGroupName, " 레벨 달성 ") << "texts are not trimmed";
}

TEST_F(MissionInfoTest, ReadsClearedStateFromTheSaveStore) {
  // Flag and count are set independently: "Speaker" gets both, while "st01_employ" gets a count of
  // 4 and no flag. This shows that a count alone does not make a mission cleared.
  db().SaveIsMissionClear("Speaker", true);
  db().SaveMissionClearCount("Speaker", 2);
  db().SaveMissionClearCount("st01_employ", 4);
  const MissionInfo::Map missions = MissionInfo::Load(DataFixture("basic"), db(), 1, CostInfo(10, 1));
  EXPECT_TRUE(missions.At("Speaker").isClear);
  EXPECT_EQ(missions.At("Speaker").clearCount, 2);
  EXPECT_FALSE(missions.At("st01_employ").isClear);
  EXPECT_EQ(missions.At("st01_employ").clearCount, 4);
  EXPECT_FALSE(missions.At("st01_max_level").isClear) << "absent keys load as not cleared";
  EXPECT_EQ(missions.At("st01_max_level").clearCount, 0);
}

TEST_F(MissionInfoTest, ADuplicateIdFailsNamingTheRow) {
  // The whole message is compared, so rewording it or changing how rows are counted breaks this
  // test.
  EXPECT_EQ(ErrorMessage<TableError>([&] { MissionInfo::Load(DataFixture("broken"), db(), 1, CostInfo(1, 1)); }),
            "Json/st1_mission_cost row 3: duplicate mission id \"Speaker\" (ids must be unique in a stage)");
  // Stage 2 of the same fixture gives an empty map without throwing: a duplicate in stage 1 does
  // not affect it, and a stage without missions is accepted.
  EXPECT_TRUE(MissionInfo::Load(DataFixture("broken"), db(), 2, CostInfo(1, 1)).empty());
}

// The level is padded with a zero to two digits, so level 1 gives "employ_alba_01". These ids must
// match the mission ids in the tables exactly.
TEST(MissionInfoIds, BuffEmployeeIdsCarryTwoDigitLevels) {
  EXPECT_EQ(MissionInfo::GetBuffEmpMissionId("alba", 1), "employ_alba_01");
  EXPECT_EQ(MissionInfo::GetBuffEmpMissionId("emo", 2), "employ_emo_02");
  EXPECT_EQ(MissionInfo::GetBuffEmpMissionId("delivery", 3), "employ_delivery_03");
}

}  // namespace
}  // namespace stall
