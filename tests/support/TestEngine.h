// An engine on the headless backend with one scene built by the test, stepped by hand.
#pragma once

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/HeadlessRenderer.h"

namespace stall::testing {

class TestEngine {
 public:
  // uptime: seconds the program has already run, as one long frame before the scene loads.
  explicit TestEngine(std::function<void(Scene&)> build = {}, std::string assetRoot = STALL_ASSET_DIR,
                      float uptime = 0.0f)
      : resources_(assetRoot), engine_(EngineServices{&resources_, &renderer_}), driver_(engine_, 50) {
    engine_.RegisterScene("Test", [build](Scene& scene) {
      if (build) build(scene);
    });
    if (uptime > 0.0f) engine_.Tick(uptime);
    engine_.LoadScene("Test");
    engine_.Tick(0.0f);
  }

  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.CurrentScene(); }
  Node& root() { return scene().Root(); }
  HeadlessDriver& driver() { return driver_; }
  HeadlessRenderer& renderer() { return renderer_; }
  void Frame(float delta = 0.02f) { engine_.Tick(delta); }

 private:
  Resources resources_;
  HeadlessRenderer renderer_;
  Engine engine_;
  HeadlessDriver driver_;
};

}  // namespace stall::testing
