/*
 * Builds the price list of every playthrough from text rows and picks single records out of it.
 * Load turns each kept row into a map from stage key to record and insists that the rows count 1,
 * 2, 3 without a gap. Select relies on that order to index by position instead of searching. Load
 * also writes the shared MAX_GAME_NTH, while Select works only from the list it is given.
 */
#include "data/NextGameCostInfo.h"

#include <algorithm>
#include <string>

#include "data/NextGameCostTable.h"
#include "data/TableError.h"
#include "data/Utils.h"

namespace stall {
namespace {

// A multiplier cell such as "x3": every lowercase "x" goes before the number is read. A row
// without its multiplier would make every price of the stage 0, so one is required.
std::int32_t ReadMultiplier(const TableData::Cell& cell, const CellContext& where) {
  // The "x" is erased from a copy, so "x3" is read as 3 while the error still receives the cell as
  // it was written.
  TableData::Cell number = cell;
  if (number) std::erase(*number, 'x');
  if (!Utils::IsNumber(number)) throw Utils::MissingNumber(cell, where);
  return Utils::ConvertToInt(number, where);
}

// Both name lists are indexed by stage key minus 1 and must stay in step with the switches below,
// or an error would name the wrong column.
constexpr std::string_view kClickCostColumns[] = {"St_01_click_cost", "St_02_click_cost", "St_03_click_cost",
                                                  "St_04_click_cost", "St_05_click_cost", "St_06_click_cost"};
constexpr std::string_view kCostColumns[] = {"St_01_cost", "St_02_cost", "St_03_cost",
                                             "St_04_cost", "St_05_cost", "St_06_cost"};

// The default takes every key other than 1 to 5, so STAGE_MUKBANG must not come here; Load handles
// that key in its own branch.
const TableData::Cell& ClickCostCell(const NextGameCostTable::TableRow& row, std::int32_t stage) {
  switch (stage) {
    case 1: return row.st01ClickCost;
    case 2: return row.st02ClickCost;
    case 3: return row.st03ClickCost;
    case 4: return row.st04ClickCost;
    case 5: return row.st05ClickCost;
    default: return row.st06ClickCost;
  }
}

const TableData::Cell& CostCell(const NextGameCostTable::TableRow& row, std::int32_t stage) {
  switch (stage) {
    case 1: return row.st01Cost;
    case 2: return row.st02Cost;
    case 3: return row.st03Cost;
    case 4: return row.st04Cost;
    case 5: return row.st05Cost;
    default: return row.st06Cost;
  }
}

}  // namespace

std::vector<NextGameCostInfo::Entry> NextGameCostInfo::Load(const Resources& resources) {
  const NextGameCostTable table = NextGameCostTable::Load(resources);
  const std::string_view path = NextGameCostTable::FILEPATH;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < table.data.size(); ++i) {
    const NextGameCostTable::TableRow& row = table.data[i];
    const std::int32_t game = Utils::ConvertToInt(row.game, {path, i, "Game"});
    // Dropped before the order check, so such a row leaves no gap: rows 0, 1, 2 give positions 0
    // and 1 to playthroughs 1 and 2.
    if (game <= 0) continue;
    // Playthrough n is looked up at position n - 1, so a gap would hand out another row's prices.
    const auto expected = static_cast<std::int32_t>(entries.size()) + 1;
    if (game != expected) {
      throw TableError(Utils::RowLabel(NextGameCostTable::FILEPATH, i) + ": \"Game\" is " + std::to_string(game) +
                       " but the playthroughs must count 1, 2, 3 ... (expected " + std::to_string(expected) + ")");
    }
    Entry entry;
    for (const std::int32_t key : STAGE_KES) {
      NextGameCostInfo info;
      info.game = game;
      // The mukbang key has a multiplier column but none for money per tap, hence the fixed 0.
      if (key == STAGE_MUKBANG) {
        info.clickCost = 0;
        info.costMulipleValue = ReadMultiplier(row.mukbangCost, {path, i, "Mukbang_cost"});
      } else {
        const auto column = static_cast<std::size_t>(key - 1);
        info.clickCost = Utils::ConvertToInt(ClickCostCell(row, key), {path, i, kClickCostColumns[column]});
        info.costMulipleValue = ReadMultiplier(CostCell(row, key), {path, i, kCostColumns[column]});
      }
      entry.emplace(key, info);
    }
    entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    throw TableError(std::string(NextGameCostTable::FILEPATH) + ": no row with a positive \"Game\"; playthrough 1 needs one");
  }
  // Reached only once the list is known to be non-empty, and each entry has every key of
  // STAGE_KES, so neither lookup can fail. A throw earlier leaves the former value in place.
  MAX_GAME_NTH = entries.back().at(STAGE_01).game;
  return entries;
}

// The result refers into entries, so the list must outlive it and stay unchanged while it is used.
const NextGameCostInfo& NextGameCostInfo::Select(const std::vector<Entry>& entries, std::int32_t gameNth,
                                                 std::int32_t stageKey) {
  if (entries.empty()) throw TableError("the playthrough cost list is empty; load Json/Next_game_cost first");
  if (gameNth < 1) throw TableError("playthrough " + std::to_string(gameNth) + " has no cost row (playthroughs count from 1)");
  const auto last = static_cast<std::int32_t>(entries.size());
  // With 3 entries, playthrough 2 reads position 1, and playthrough 5 is cut to 3 and reads
  // position 2. The checks above keep the position from falling below 0.
  const Entry& entry = entries[static_cast<std::size_t>(std::min(gameNth, last) - 1)];
  const auto found = entry.find(stageKey);
  if (found == entry.end()) {
    throw TableError("the playthrough cost table has no entry for stage key " + std::to_string(stageKey));
  }
  return found->second;
}

}  // namespace stall
