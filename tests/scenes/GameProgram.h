// A whole program's services on the headless backend with the game's scenes registered, on the
// real layouts and tables, for tests of whole scenes.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall {

class GameProgram {
 public:
  GameProgram()
      : resources_(STALL_ASSET_DIR),
        engine_(EngineServices{&resources_, &renderer_, &audio_, &store_, &adverts_, nullptr}, 1) {
    GameDB::GetInstance().UseStore(&store_);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
  }
  ~GameProgram() { GameDB::GetInstance().UseStore(nullptr); }

  // Loads a scene and runs frames until its objects have started.
  void Start(const std::string& name) {
    engine_.LoadScene(name);
    Frames(3);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      adverts_.Tick();
      engine_.Tick(1.0f / 60.0f);
    }
  }

  Engine& engine() { return engine_; }
  MemoryStore& store() { return store_; }
  const ComponentRegistry& registry() const { return registry_; }

 private:
  Resources resources_;
  MemoryStore store_;
  LocalAdvertService adverts_;
  NullAudioOutput audio_;
  HeadlessRenderer renderer_;
  ComponentRegistry registry_;
  Engine engine_;
};

}  // namespace stall
