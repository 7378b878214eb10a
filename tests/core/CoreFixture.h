// A game-core test world: the real SQLite store on a temporary file bound to GameDB, and an engine
// whose resources are the small core tables under tests/fixtures/core.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/store/SqliteStore.h"
#include "save/GameDB.h"
#include "support/TestEngine.h"

namespace stall::testing {

class TempSaveFile {
 public:
  TempSaveFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stall-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Reopen();
  }
  ~TempSaveFile() {
    GameDB::GetInstance().UseStore(nullptr);
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempSaveFile(const TempSaveFile&) = delete;
  TempSaveFile& operator=(const TempSaveFile&) = delete;

  // Closes and reopens the file, as a new launch of the game would.
  void Reopen() {
    GameDB::GetInstance().UseStore(nullptr);
    store_.reset();
    store_ = SqliteStore::Open(dir_ / "save.db");
    GameDB::GetInstance().UseStore(store_.get());
  }
  SqliteStore& store() { return *store_; }
  GameDB& db() { return GameDB::GetInstance(); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<SqliteStore> store_;
};

// A GameController on a node of its own under the scene's root, with its three timers.
inline GameController* AddGameController(Scene& scene) {
  Node* node = scene.Root().CreateChild("GameController");
  GameController* gc = node->AddComponent<GameController>();
  gc->gameTimer = node->CreateChild("gameTimer")->AddComponent<GameTimer>();
  gc->boosterTimer = node->CreateChild("boosterTimer")->AddComponent<GameTimer>();
  gc->mukbangTimer = node->CreateChild("mukbangTimer")->AddComponent<GameTimer>();
  return gc;
}

inline std::string CoreFixtureRoot() { return (std::filesystem::path(STALL_TEST_FIXTURES) / "core").string(); }

}  // namespace stall::testing
