/*
 * Turns the level table's rows into a linked chain of mukbang level records. Build filters, checks
 * and links; FromTable also publishes the two statics, while TopLevel uses Build alone. Build
 * returns a non-empty list or throws, which is why its callers read front and back without a
 * check.
 */
#include "data/MukbangLevelInfo.h"

#include <string>

#include "data/PlayerLevelTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {

MukbangLevelInfo::List MukbangLevelInfo::Load(const Resources& resources) {
  return FromTable(PlayerLevelTable::Load(resources));
}

MukbangLevelInfo::List MukbangLevelInfo::FromTable(const PlayerLevelTable& table) {
  List list = Build(table);
  MAX_LEVEL = list.back()->level;
  MAX_CLICK_COUNT = list.front()->reqClickCount;
  return list;
}

std::int32_t MukbangLevelInfo::TopLevel(const PlayerLevelTable& table) { return Build(table).back()->level; }

MukbangLevelInfo::List MukbangLevelInfo::Build(const PlayerLevelTable& table) {
  List list;
  std::shared_ptr<MukbangLevelInfo> previous;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const PlayerLevelTable::TableRow& row = table.data[i];
    auto info = std::make_shared<MukbangLevelInfo>();
    const std::string_view path = PlayerLevelTable::FILEPATH;
    info->level = Utils::ConvertToInt(row.level, {path, i, "Level"});
    info->reqClickCount = Utils::ConvertToInt(row.mukbangLevelupCount, {path, i, "Mukbang_Levelup_count"});
    // Skipped rows take up no position, so a gap shows in the next check: with counts 10, 0, 5 on
    // levels 0, 1, 2, level 2 meets position 1 and throws.
    if (info->reqClickCount <= 0) continue;
    if (info->level != static_cast<std::int32_t>(list.size())) {
      throw TableError(Utils::RowLabel(PlayerLevelTable::FILEPATH, i) + ": mukbang level " +
                       std::to_string(info->level) + " stands at position " + std::to_string(list.size()) +
                       "; levels must count 0, 1, 2 ...");
    }
    // Every kept level but the first is bought with gems, so its price is required.
    const CellContext gemCell{path, i, "Mukbang_levelup_gem"};
    info->gemCost = info->level > MIN_LEVEL ? Utils::RequireInt(row.mukbangLevelupGem, gemCell)
                                            : Utils::ConvertToInt(row.mukbangLevelupGem, gemCell);
    // Linking goes through the non-const previous because the list holds const records; the last
    // record's nextInfo stays null.
    if (previous) previous->nextInfo = info;
    previous = info;
    list.push_back(std::move(info));
  }
  if (list.empty()) {
    throw TableError(std::string(PlayerLevelTable::FILEPATH) +
                     ": no mukbang level (every Mukbang_Levelup_count cell is empty or 0)");
  }
  return list;
}

}  // namespace stall
