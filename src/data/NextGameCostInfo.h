// Playthrough cost records: per playthrough and stage key, the money per tap and the price multiplier.
// Built from "Json/Next_game_cost"; the stage, level, mission and guest loaders take one of them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Resources.h"

namespace stall {

class NextGameCostInfo {
 public:
  static constexpr std::int32_t STAGE_01 = 1;
  static constexpr std::int32_t STAGE_02 = 2;
  static constexpr std::int32_t STAGE_03 = 3;
  static constexpr std::int32_t STAGE_04 = 4;
  static constexpr std::int32_t STAGE_05 = 5;
  static constexpr std::int32_t STAGE_06 = 6;
  static constexpr std::int32_t STAGE_MUKBANG = 99;
  static constexpr std::array<std::int32_t, 7> STAGE_KES = {STAGE_01, STAGE_02, STAGE_03, STAGE_04,
                                                           STAGE_05, STAGE_06, STAGE_MUKBANG};
  // The playthrough number of the last kept row, as of the most recent Load.
  static inline std::int32_t MAX_GAME_NTH = 0;

  // One playthrough: stage key (1 to 6, 99) -> record.
  using Entry = std::map<std::int32_t, NextGameCostInfo>;

  std::int32_t game = 0;
  std::int32_t clickCost = 0;
  std::int32_t costMulipleValue = 0;

  // One entry per row with a positive "Game", in row order (position n - 1 serves playthrough n);
  // sets MAX_GAME_NTH. Throws TableError when no row is kept or the kept rows skip a number.
  static std::vector<Entry> Load(const Resources& resources);

  // The record of a stage key for playthrough gameNth; playthroughs past the last row use the last.
  // Throws TableError for gameNth below 1, an empty list or a key the entry lacks.
  static const NextGameCostInfo& Select(const std::vector<Entry>& entries, std::int32_t gameNth,
                                        std::int32_t stageKey);
};

}  // namespace stall
