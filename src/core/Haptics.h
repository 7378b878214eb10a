// Short vibrations for the moments a player should feel: a purchase, an attack's first warning and
// a failed avoid. Felt only where the device vibrates (the phone build) and while the player's
// vibration switch (PlayerOptions) is on; elsewhere each call does nothing.
#pragma once

namespace stall {

class Engine;

class Haptics {
 public:
  static constexpr int kPurchaseMs = 15;
  static constexpr int kAttackWarningMs = 40;
  static constexpr int kAvoidFailMs = 180;

  // Asks the engine's device for a vibration of that length; nothing without an engine or with the switch off.
  static void Buzz(Engine* engine, int milliseconds);

  Haptics() = delete;
};

}  // namespace stall
