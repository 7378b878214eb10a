/*
 * Builds one stage's missions by joining the table's rows with the progress the save holds for
 * each mission id. Which price cell is mandatory depends on the kind of mission, so the type and
 * id are filled in before the prices are read. Any failure leaves by exception, so a caller never
 * receives a partly filled map.
 */
#include "data/MissionInfo.h"

#include "data/StMissionCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"
#include "engine/text/Format.h"

namespace stall {
namespace {

// Shop items and the buff employees are paid in money (the stage's employee in gems), so their
// money price is required: a blank one would make them free.
bool IsBoughtWithMoney(const MissionInfo& info) {
  if (info.missionType == MissionInfo::MISSION_TYPE_SHOP) return true;
  // Buff employees are recognised by id, not by mission type: three types times three levels give
  // nine ids, from "employ_alba_01" to "employ_delivery_03". Adding a type or level to the
  // constants extends this check too.
  for (const std::string_view type : MissionInfo::BUFF_EMP_TYPES) {
    for (std::int32_t level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
      if (info.missionId == MissionInfo::GetBuffEmpMissionId(type, level)) return true;
    }
  }
  return false;
}

}  // namespace

MissionInfo::Map MissionInfo::Load(const Resources& resources, const MissionProgress& progress, std::int32_t stageId,
                                   const NextGameCostInfo& costInfo) {
  const std::string_view path = StMissionCostTable::PathOf(stageId);
  const StMissionCostTable table = StMissionCostTable::Load(resources, stageId);
  Map missions;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const StMissionCostTable::TableRow& row = table.data[i];
    // This check also makes the dereferences of stMission below valid.
    if (!row.stMission) continue;
    const std::string where = Utils::RowLabel(path, i);
    MissionInfo info;
    info.missionGroupNo = Utils::ConvertToInt(row.missionNo, {path, i, "Mission_No"});
    info.missionType = row.missionType.value_or("");
    info.missionGroupName = row.missionTitle.value_or("");
    info.missionId = *row.stMission;
    info.missionKor = row.stMissionKor.value_or("");
    info.shopItemImage = row.stShopItemImage.value_or("");
    const CellContext moneyCell{path, i, "St_mission_cost"};
    const CellContext gemCell{path, i, "St_mission_gem"};
    const std::int64_t price = IsBoughtWithMoney(info) ? Utils::RequireLong(row.stMissionCost, moneyCell)
                                                       : Utils::ConvertToLong(row.stMissionCost, moneyCell);
    // Only the money price is scaled: with a multiplier of 3, a cost of 1000 becomes 3000, while
    // the gem price and the clear reward stay as the table gives them.
    info.costMoney = Utils::MultiplyPrice(price, costInfo.costMulipleValue, where + " St_mission_cost");
    info.costGem = info.missionType == MISSION_TYPE_EMPLOY ? Utils::RequireInt(row.stMissionGem, gemCell)
                                                           : Utils::ConvertToInt(row.stMissionGem, gemCell);
    info.buff = Utils::ConvertToInt(row.stMissionBuff, {path, i, "St_mission_buff(%)"});
    info.buffType = row.buffType.value_or("");
    info.clearGem = Utils::ConvertToInt(row.missionClearGem, {path, i, "Mission_clear_Gem"});
    // Progress is looked up by mission id alone, without the stage, so changing an id in the table
    // detaches it from what was saved under the old one.
    info.isClear = progress.LoadIsMissionClear(info.missionId);
    info.clearCount = progress.LoadMissionClearCount(info.missionId);
    // The key needs its own copy because info, with its missionId, is moved in the same call.
    std::string id = info.missionId;
    if (!missions.Insert(std::move(id), std::move(info))) {
      // The id is taken from the row, since info may already have been moved from.
      throw TableError(where + ": duplicate mission id \"" + *row.stMission + "\" (ids must be unique in a stage)");
    }
  }
  return missions;
}

std::string MissionInfo::GetBuffEmpMissionId(std::string_view empType, std::int32_t empLevel) {
  // D2 pads the level to two digits; these ids must match the table's text exactly, or
  // IsBoughtWithMoney misses the row.
  return Format(BUFF_EMP_MISSION_ID_FMT, {empType, empLevel});
}

}  // namespace stall
