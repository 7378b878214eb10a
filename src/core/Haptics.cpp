/*
 * Checks for an engine and reads the player's vibration switch on each call, so a changed switch
 * counts from the next buzz.
 */
#include "core/Haptics.h"

#include "core/PlayerOptions.h"
#include "engine/Engine.h"

namespace stall {

void Haptics::Buzz(Engine* engine, int milliseconds) {
  if (!engine || !PlayerOptions::LoadHapticsOn()) return;
  engine->GetDevice().Vibrate(milliseconds);
}

}  // namespace stall
