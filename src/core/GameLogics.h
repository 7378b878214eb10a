// Preparing a playthrough in the save store: wipe it, carry over what a continue keeps, and mark
// the playthrough prepared. Touches nothing but the save store; no scene needs to be loaded.
#pragma once

#include <cstdint>

namespace stall {

class GameDB;

class GameLogics {
 public:
  // Prepares playthrough gameNth in one store transaction. keepUserMoney carries the money (capped
  // at GAME_NTH_INIT_KEEP_MONEY_MIN), the gems and the tickets; otherwise a fresh start's counters.
  static void InitGameNth(std::int32_t gameNth, bool keepUserMoney);
  // The same on a given GameDB (the one above uses GameDB::GetInstance()).
  static void InitGameNth(GameDB& gameDB, std::int32_t gameNth, bool keepUserMoney);

  GameLogics() = delete;
};

}  // namespace stall
