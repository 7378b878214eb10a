#include "data/MissionInfo.h"

#include "data/StMissionCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"
#include "engine/text/Format.h"

namespace stall {

MissionInfo::Map MissionInfo::Load(const Resources& resources, const GameDB& gameDB, std::int32_t stageId,
                                   const NextGameCostInfo& costInfo) {
  const std::string_view path = StMissionCostTable::PathOf(stageId);
  const StMissionCostTable table = StMissionCostTable::Load(resources, stageId);
  Map missions;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const StMissionCostTable::TableRow& row = table.data[i];
    if (!row.stMission) continue;
    const std::string where = Utils::RowLabel(path, i);
    MissionInfo info;
    info.missionGroupNo = Utils::ConvertToInt(row.missionNo);
    info.missionType = row.missionType.value_or("");
    info.missionGroupName = row.missionTitle.value_or("");
    info.missionId = *row.stMission;
    info.missionKor = row.stMissionKor.value_or("");
    info.shopItemImage = row.stShopItemImage.value_or("");
    info.costMoney =
        Utils::MultiplyPrice(Utils::ConvertToLong(row.stMissionCost), costInfo.costMulipleValue, where + " St_mission_cost");
    info.costGem = Utils::ConvertToInt(row.stMissionGem);
    info.buff = Utils::ConvertToInt(row.stMissionBuff);
    info.buffType = row.buffType.value_or("");
    info.clearGem = Utils::ConvertToInt(row.missionClearGem);
    info.isClear = gameDB.LoadIsMissionClear(info.missionId);
    info.clearCount = gameDB.LoadMissionClearCount(info.missionId);
    std::string id = info.missionId;
    if (!missions.Insert(std::move(id), std::move(info))) {
      throw TableError(where + ": duplicate mission id \"" + *row.stMission + "\" (ids must be unique in a stage)");
    }
  }
  return missions;
}

std::string MissionInfo::GetBuffEmpMissionId(std::string_view empType, std::int32_t empLevel) {
  return Format(BUFF_EMP_MISSION_ID_FMT, {empType, empLevel});
}

}  // namespace stall
