// A game world for benchmarks: the shipped assets, the game's own scenes built from the shipped
// layouts, a save store chosen by the benchmark, and the simulator's frame driver on a virtual clock.
// Times nothing itself and never changes game code paths; it only prepares the save as a returning
// player's would be, so a scene starts straight into tapping. The developer log is set as the shipped
// game sets it: warnings and errors only.
#pragma once

#include <cstdint>
#include <memory>

#include "app/sim/SimFrameDriver.h"
#include "core/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/KeyValueStore.h"

namespace stall::bench {

class BenchWorld {
 public:
  // renderer may be null (frames then draw nothing); store and renderer must outlive the world.
  // Binds GameDB to the store for the world's lifetime.
  BenchWorld(KeyValueStore& store, Renderer* renderer, int framesPerSecond = 60);
  ~BenchWorld();
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;

  // The component types layouts are built from; a benchmark may replace one before a scene loads.
  ComponentRegistry& Registry() { return registry_; }
  Engine& GetEngine() { return *engine_; }
  SimFrameDriver& Driver() { return *driver_; }
  LocalAdvertService& Adverts() { return adverts_; }
  KeyValueStore& Store() { return store_; }

  // Saves the stage as current with its opening already seen (a returning player's save).
  void PrepareReturningSave(std::int32_t stageId);
  // Loads GameScene and runs frames until tapping is live; throws naming the engine's error otherwise.
  GameController& StartGameScene(std::int32_t stageId);
  // Loads the scene and runs frames until its start has run (no check of what it shows).
  void LoadScene(const char* name);

 private:
  KeyValueStore& store_;
  Resources resources_;
  LocalAdvertService adverts_;
  NullAudioOutput audio_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SimFrameDriver> driver_;
  Log::Listener previousLog_;
};

}  // namespace stall::bench
