// Keeping the screen awake (Screen Wake Lock, asked again when the page comes back) and quitting,
// which a page cannot do: the request is only logged and the game goes on. The reduced-motion
// preference and vibration come from js/access.js.
#pragma once

#include "engine/Device.h"

namespace stall {

class WebDevice : public Device {
 public:
  void KeepScreenAwake(bool awake) override;
  void Quit() override;
  bool PrefersReducedMotion() const override;
  void Vibrate(int milliseconds) override;
};

}  // namespace stall
