// The whole game on the headless backend inside a test, over a store the test owns: the
// simulator's pieces without its command line, driven one script line at a time.
// Binds GameDB to the store for its lifetime; only one may exist at a time.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/ScriptRunner.h"
#include "app/sim/SimFrameDriver.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/KeyValueStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall::testing {

class HeadlessGame {
 public:
  explicit HeadlessGame(KeyValueStore& store, std::uint64_t seed = 1, int fps = 30)
      : store_(store),
        resources_(STALL_ASSET_DIR),
        engine_(EngineServices{&resources_, &renderer_, &audio_, &store, &adverts_, nullptr}, seed),
        driver_(engine_, fps, &adverts_, &audio_),
        runner_(engine_, driver_, store, &adverts_, out_, err_) {
    GameDB::GetInstance().UseStore(&store);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
  }
  ~HeadlessGame() { GameDB::GetInstance().UseStore(nullptr); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // One script line: 0 done, 1 a failed expect, 2 a line that could not run (see Output()).
  int Run(const std::string& line) { return runner_.RunLine(line, ++lineNumber_); }
  // Everything the runner printed so far, output and errors.
  std::string Output() const { return out_.str() + err_.str(); }

  Engine& engine() { return engine_; }
  // Before the first scene: resources.MapFolder("layouts/", dir) serves dir/layouts/ instead.
  Resources& resources() { return resources_; }
  KeyValueStore& store() { return store_; }
  // Instant unless a test switches it to sponsor breaks.
  LocalAdvertService& adverts() { return adverts_; }

 private:
  KeyValueStore& store_;
  Resources resources_;
  LocalAdvertService adverts_;
  NullAudioOutput audio_;
  HeadlessRenderer renderer_;
  ComponentRegistry registry_;
  Engine engine_;
  SimFrameDriver driver_;
  std::ostringstream out_;
  std::ostringstream err_;
  ScriptRunner runner_;
  int lineNumber_ = 0;
};

// Every entry of a store as "int64 5", "int32 3" or "bool true", by key.
inline std::map<std::string, std::string> DumpStore(const KeyValueStore& store) {
  std::map<std::string, std::string> dump;
  const std::vector<std::string> keys = store.ListKeys().value();
  for (const std::string& key : keys) {
    // The store does not say a key's type; only the read of the right type succeeds.
    try {
      dump[key] = "int64 " + std::to_string(store.GetLong(key));
      continue;
    } catch (const StoreError&) {
    }
    try {
      dump[key] = "int32 " + std::to_string(store.GetInt(key));
      continue;
    } catch (const StoreError&) {
    }
    dump[key] = store.GetBool(key) ? "bool true" : "bool false";
  }
  return dump;
}

}  // namespace stall::testing
