// The player's own switches kept in the save: music, reduced motion and vibration.
// Every key is new and additive; the sound switch of the option window is not among them.
// Reads answer the defaults while no save store is bound (unit tests of single parts).
#pragma once

#include <string_view>

#include "engine/store/StoreEntry.h"

namespace stall {

class PlayerOptions {
 public:
  static constexpr std::string_view DBKEY_IS_MUSIC_OFF = "is_music_off";
  // Absent until the player chooses; until then motion follows the device's preference.
  static constexpr std::string_view DBKEY_IS_REDUCED_MOTION = "is_reduced_motion";
  static constexpr std::string_view DBKEY_IS_HAPTICS_OFF = "is_haptics_off";

  static bool LoadMusicOn();
  static void SaveMusicOn(bool on);
  // The player's choice, or devicePrefers when the player has not chosen.
  static bool LoadReducedMotion(bool devicePrefers);
  static void SaveReducedMotion(bool on);
  static bool LoadHapticsOn();
  static void SaveHapticsOn(bool on);

  // What a new start keeps of the save: the switches always, and the statistics (stat_*) too
  // unless the player starts again from nothing.
  static StoreEntries KeptOverANewStart(const KeyValueStore& store, bool withStatistics);

  PlayerOptions() = delete;
};

}  // namespace stall
