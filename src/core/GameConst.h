// The game's fixed rules in one place. Nothing but constants lives here; EXCHANGE_MONEY alone
// changes, set from the stage at every game-scene start.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/StageInfo.h"

namespace stall {

class GameConst {
 public:
  static constexpr std::int32_t MAX_STAGE_ID = StageInfo::STAGE_COUNT;
  static constexpr std::array<std::string_view, 6> stageNames = {
      "달고나 노점", "김밥 노점", "호떡 노점", "붕어빵 노점", "군고구마 노점", "떡볶이 가게"};
  static constexpr std::array<std::string_view, 6> stageMainItemNames = {
      "달고나", "김밥", "호떡", "붕어빵", "군고구마", "떡볶이"};
  static constexpr float AUTO_CLICKER_INTERVAL_SEC = 3.0f;
  static constexpr std::array<std::int32_t, 6> AVOID_BUTTON_COUNTS = StageInfo::AVOID_BUTTON_COUNTS;
  static constexpr float AVOID_BUTTON_ACTIVE_TIME = 0.5f;
  static constexpr std::int32_t GUARD_MAX_STAGE_ID = 2;
  static constexpr float GUARD_AVOID_ANIM_TIME = 1.0f;
  static constexpr float AVOID_PENALTY_TIME = 5.0f;
  static constexpr std::int32_t EMPLOY_REQ_LEVEL = 20;
  static constexpr float BOOSTER_CLICK_INTERVAL = 0.1f;
  static constexpr float BOOSTER_TIME = 10.0f;
  static constexpr std::int32_t BOOSTER_MULTIPLE_VALUE = 10;
  static constexpr std::int32_t SHOP_BOOSTER_SP = 1;
  static constexpr std::int32_t SHOP_BOOSTER_GEM_COST = 2;
  static constexpr std::int32_t MUKBANG_COST_TICKET = 1;
  static constexpr std::int32_t MUKBANG_AVAILABLE_LEVEL = 30;
  static constexpr std::int32_t MUKBANG_COOLTIME = 120;
  static constexpr std::int32_t APP_INIT_MONEY = 10000;
  static constexpr std::int32_t APP_INIT_BOOSTER = 3;
  static constexpr std::int32_t APP_INIT_GEM = 10;
  static constexpr std::int32_t EXCHANGE_GEM = 1;
  // Won per money exchange on the current stage and playthrough; 0 until a game scene starts.
  static std::int32_t EXCHANGE_MONEY;
  static constexpr std::int32_t MISSION_SUBSCRIBER_COUNT = 10'000'000;
  static constexpr std::int64_t GAME_NTH_INIT_KEEP_MONEY_MIN = 1'000'000;

  // The title of a stage 1..6; throws std::out_of_range outside that range.
  static std::string_view GetStageName(std::int32_t stageId);
  // The main food of a stage 1..6; throws std::out_of_range outside that range.
  static std::string_view GetStageMainItemName(std::int32_t stageId);
  // Avoid buttons of a stage 1..6 (0: no attack game); throws std::out_of_range outside that range.
  static std::int32_t GetAvoidButtonCount(std::int32_t stageId);

  GameConst() = delete;
};

}  // namespace stall
