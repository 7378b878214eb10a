// Calls into the device that a backend answers: keeping the screen awake, quitting, the player's
// reduced-motion preference and vibration (a device without them answers no and does nothing).
#pragma once

#include <vector>

namespace stall {

class Device {
 public:
  virtual ~Device() = default;
  virtual void KeepScreenAwake(bool awake) = 0;
  virtual void Quit() = 0;
  virtual bool PrefersReducedMotion() const { return false; }
  virtual void Vibrate(int /*milliseconds*/) {}
};

// The headless device only remembers what was asked.
class RecordingDevice : public Device {
 public:
  void KeepScreenAwake(bool awake) override { screenAwake = awake; }
  void Quit() override { quitRequested = true; }
  bool PrefersReducedMotion() const override { return prefersReducedMotion; }
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  bool screenAwake = false;
  bool quitRequested = false;
  bool prefersReducedMotion = false;
  std::vector<int> vibrations;
};

}  // namespace stall
