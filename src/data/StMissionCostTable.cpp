/*
 * Reads the mission table of one stage, with the stage id choosing the resource path. PathOf holds
 * the only range check, and Load goes through it, so a bad id throws before anything is read. Rows
 * are copied as text in file order, which matters because StageInfo::Load takes the stage's own
 * values from the first one.
 */
#include "data/StMissionCostTable.h"

#include <string>

#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

StMissionCostTable::TableRow StMissionCostTable::TableRow::FromData(const TableData::Row& row) {
  TableRow out;
  out.missionNo = row.Get("Mission_No");
  out.missionType = row.Get("Mission_type");
  out.missionTitle = row.Get("Mission_title");
  out.stMission = row.Get("St_mission");
  out.stMissionKor = row.Get("St_mission_KOR");
  out.stShopItemImage = row.Get("St_shop_item_image");
  // The "(%)" here and the "(sec)" below are part of the column names, not notes on them.
  out.stMissionBuff = row.Get("St_mission_buff(%)");
  out.buffType = row.Get("Buff_type");
  out.stMissionCost = row.Get("St_mission_cost");
  out.stMissionGem = row.Get("St_mission_gem");
  out.clickCost = row.Get("click_cost");
  out.guardTime = row.Get("guard_time(sec)");
  out.nextStageCost = row.Get("next_stage_cost");
  out.gemFindCountMin = row.Get("Gem_find_count_Min");
  out.gemFindCountMax = row.Get("Gem_find_count_Max");
  out.missionClearGem = row.Get("Mission_clear_Gem");
  out.exchangeMoney = row.Get("Exchange_money");
  return out;
}

std::string_view StMissionCostTable::PathOf(std::int32_t stageId) {
  // Checked before the subtraction below, where stage 6 gives index 5 but stage 0 would turn into
  // a huge unsigned index.
  if (stageId < 1 || stageId > static_cast<std::int32_t>(FILEPATH_FRMS.size())) {
    throw TableError("stage id " + std::to_string(stageId) + " has no stage table (stages are 1 to 6)");
  }
  // The view points at constant text, so callers may keep it.
  return FILEPATH_FRMS[static_cast<std::size_t>(stageId - 1)];
}

StMissionCostTable StMissionCostTable::Load(const Resources& resources, std::int32_t stageId) {
  const TableData table = Utils::LoadJsonFromFile(resources, PathOf(stageId));
  StMissionCostTable out;
  out.data.reserve(table.rows.size());
  for (const TableData::Row& row : table.rows) out.data.push_back(TableRow::FromData(row));
  return out;
}

}  // namespace stall
