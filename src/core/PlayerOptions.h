// The player's own switches kept in the save: music, reduced motion and vibration.
// Every key is new and additive; the sound switch of the option window is not among them.
// Reads answer the defaults while no save store is bound (unit tests of single parts).
#pragma once

#include <string_view>

#include "engine/store/StoreEntry.h"
#include "save/GameDB.h"

namespace stall {

class PlayerOptions {
 public:
  static constexpr std::string_view DBKEY_IS_MUSIC_OFF = GameDB::DBKEY_IS_MUSIC_OFF;
  // Absent until the player chooses; until then motion follows the device's preference.
  static constexpr std::string_view DBKEY_IS_REDUCED_MOTION = GameDB::DBKEY_IS_REDUCED_MOTION;
  static constexpr std::string_view DBKEY_IS_HAPTICS_OFF = GameDB::DBKEY_IS_HAPTICS_OFF;

  static bool LoadMusicOn();
  static void SaveMusicOn(bool on);
  // The player's choice, or devicePrefers when the player has not chosen.
  static bool LoadReducedMotion(bool devicePrefers);
  static void SaveReducedMotion(bool on);
  static bool LoadHapticsOn();
  static void SaveHapticsOn(bool on);

  PlayerOptions() = delete;
};

}  // namespace stall
