// Mission records of one stage: shop items, employees, buff employees and goals, plus the mission
// vocabulary. Only isClear and clearCount change after loading (the game rules set them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/NextGameCostInfo.h"
#include "data/OrderedMap.h"
#include "engine/Resources.h"

namespace stall {

// What the save holds of each mission; the save layer answers it (GameDB).
class MissionProgress {
 public:
  virtual ~MissionProgress() = default;
  virtual bool LoadIsMissionClear(std::string_view missionId) const = 0;
  virtual std::int32_t LoadMissionClearCount(std::string_view missionId) const = 0;
};

class MissionInfo {
 public:
  // Mission id -> record, iterating in the table's row order.
  using Map = OrderedMap<MissionInfo>;

  static constexpr std::string_view MISSION_TYPE_SHOP = "Shop";
  static constexpr std::string_view MISSION_TYPE_EMPLOY = "Employ";
  static constexpr std::string_view MISSION_TYPE_EMP_LEVELUP_1 = "EmployLevelup_1";
  static constexpr std::string_view MISSION_TYPE_EMP_LEVELUP_2 = "EmployLevelup_2";
  static constexpr std::string_view MISSION_TYPE_MISSION = "Mission";
  static constexpr std::string_view MISSION_TYPE_MAXLEVEL = "MaxLevel";
  static constexpr std::string_view MISSION_TYPE_GUEST_MAXLEVEL = "GuestMaxLevel";
  static constexpr std::string_view MISSION_TYPE_MB_MAXLEVEL = "MukbangMaxLevel";

  static constexpr std::string_view BUFF_TYPE_CLICK = "Click";
  static constexpr std::string_view BUFF_TYPE_TOTAL_CLICK = "TotalClick";
  static constexpr std::string_view BUFF_TYPE_AUTO_AVOID = "AutoAvoid";

  static constexpr std::array<std::string_view, 3> BUFF_EMP_TYPES = {"alba", "emo", "delivery"};
  static constexpr std::int32_t BUFF_EMP_MAX_LEVEL = 3;
  static constexpr std::int32_t BUFF_EMP_MAX_COUNT = 5;
  static constexpr std::string_view BUFF_EMP_MISSION_ID_FMT = "employ_{0}_{1:D2}";

  std::int32_t missionGroupNo = 0;
  std::string missionType;
  std::string missionGroupName;
  std::string missionId;
  std::string missionKor;
  std::string shopItemImage;
  std::int64_t costMoney = 0;
  std::int32_t costGem = 0;
  std::int32_t buff = 0;
  std::string buffType;
  std::int32_t clearGem = 0;
  bool isClear = false;
  std::int32_t clearCount = 0;

  // The stage's missions with money prices times costInfo.costMulipleValue and the cleared flag and
  // count from the save store. Rows without "St_mission" are skipped; a repeated id throws TableError.
  static Map Load(const Resources& resources, const MissionProgress& progress, std::int32_t stageId,
                  const NextGameCostInfo& costInfo);

  // The buff-employee mission id of a type and level: ("alba", 1) gives "employ_alba_01".
  static std::string GetBuffEmpMissionId(std::string_view empType, std::int32_t empLevel);
};

}  // namespace stall
