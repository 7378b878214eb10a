// Rows of a stage table: one row per mission, the first row also carrying the stage's own values.
// Cells stay text; the record loaders convert them. Holds nothing after the records are built.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TableData.h"
#include "engine/Resources.h"

namespace stall {

class StMissionCostTable {
 public:
  static constexpr std::array<std::string_view, 6> FILEPATH_FRMS = {
      "Json/st1_mission_cost", "Json/st2_mission_cost", "Json/st3_mission_cost",
      "Json/st4_mission_cost", "Json/st5_mission_cost", "Json/st6_mission_cost"};

  // One row; each field is the cell of its column, no text when the cell is absent or null.
  struct TableRow {
    TableData::Cell missionNo;  // "Mission_No"
    TableData::Cell missionType;  // "Mission_type"
    TableData::Cell missionTitle;  // "Mission_title"
    TableData::Cell stMission;  // "St_mission"
    TableData::Cell stMissionKor;  // "St_mission_KOR"
    TableData::Cell stShopItemImage;  // "St_shop_item_image"
    TableData::Cell stMissionBuff;  // "St_mission_buff(%)"
    TableData::Cell buffType;  // "Buff_type"
    TableData::Cell stMissionCost;  // "St_mission_cost"
    TableData::Cell stMissionGem;  // "St_mission_gem"
    TableData::Cell clickCost;  // "click_cost"
    TableData::Cell guardTime;  // "guard_time(sec)"
    TableData::Cell nextStageCost;  // "next_stage_cost"
    TableData::Cell gemFindCountMin;  // "Gem_find_count_Min"
    TableData::Cell gemFindCountMax;  // "Gem_find_count_Max"
    TableData::Cell missionClearGem;  // "Mission_clear_Gem"
    TableData::Cell exchangeMoney;  // "Exchange_money"

    // Picks this table's columns from a raw row.
    static TableRow FromData(const TableData::Row& row);
  };

  std::vector<TableRow> data;

  // The table of stage 1 to 6, FILEPATH_FRMS[stageId - 1]; throws TableError for another stage id.
  static StMissionCostTable Load(const Resources& resources, std::int32_t stageId);
  // The resource path of a stage's table; throws TableError for a stage id outside 1 to 6.
  static std::string_view PathOf(std::int32_t stageId);
};

}  // namespace stall
