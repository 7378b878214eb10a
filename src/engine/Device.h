// Calls into the device that a backend answers: keeping the screen awake and quitting.
#pragma once

namespace stall {

class Device {
 public:
  virtual ~Device() = default;
  virtual void KeepScreenAwake(bool awake) = 0;
  virtual void Quit() = 0;
};

// The headless device only remembers what was asked.
class RecordingDevice : public Device {
 public:
  void KeepScreenAwake(bool awake) override { screenAwake = awake; }
  void Quit() override { quitRequested = true; }
  bool screenAwake = false;
  bool quitRequested = false;
};

}  // namespace stall
