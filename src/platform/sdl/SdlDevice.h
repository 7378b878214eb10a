// Keeping the screen awake and quitting, for the desktop window.
#pragma once

#include <SDL.h>

#include "engine/Device.h"

namespace stall {

class SdlDevice : public Device {
 public:
  void KeepScreenAwake(bool awake) override {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
  void Quit() override { quitRequested = true; }
  bool quitRequested = false;
};

}  // namespace stall
