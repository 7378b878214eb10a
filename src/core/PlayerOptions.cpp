/*
 * Stores the music and vibration switches inverted, as "off" flags, so a key that was never
 * written reads as false and leaves the feature on. Reduced motion is stored as it is, because its
 * default comes from the device rather than from a constant. Each read checks for a bound store
 * first; the saves do not.
 */
#include "core/PlayerOptions.h"

#include "engine/store/KeyValueStore.h"
#include "save/GameDB.h"

namespace stall {

namespace {

bool LoadFlag(std::string_view key, bool defaultValue) {
  const GameDB& db = GameDB::GetInstance();
  return db.HasStore() ? db.LoadBool(key, defaultValue) : defaultValue;
}

}  // namespace

bool PlayerOptions::LoadMusicOn() { return !LoadFlag(DBKEY_IS_MUSIC_OFF, false); }

void PlayerOptions::SaveMusicOn(bool on) { GameDB::GetInstance().SaveBool(DBKEY_IS_MUSIC_OFF, !on); }

bool PlayerOptions::LoadReducedMotion(bool devicePrefers) {
  const GameDB& db = GameDB::GetInstance();
  // Has() separates "not chosen yet" from a stored false: a player who saved false keeps motion
  // even on a device that prefers less.
  if (!db.HasStore() || !db.Store().Has(DBKEY_IS_REDUCED_MOTION)) return devicePrefers;
  return db.LoadBool(DBKEY_IS_REDUCED_MOTION, devicePrefers);
}

void PlayerOptions::SaveReducedMotion(bool on) { GameDB::GetInstance().SaveBool(DBKEY_IS_REDUCED_MOTION, on); }

bool PlayerOptions::LoadHapticsOn() { return !LoadFlag(DBKEY_IS_HAPTICS_OFF, false); }

void PlayerOptions::SaveHapticsOn(bool on) { GameDB::GetInstance().SaveBool(DBKEY_IS_HAPTICS_OFF, !on); }

}  // namespace stall
