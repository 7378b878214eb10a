/*
 * Wires one engine to the process-wide GameDB and Log, and undoes both bindings on destruction, so
 * two worlds must not overlap. StartGameScene writes the save first, since the scene reads it
 * while starting, then LoadScene steps the driver until the switch has landed.
 */
#include "BenchWorld.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/text/Format.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall::bench {

BenchWorld::BenchWorld(KeyValueStore& store, Renderer* renderer, int framesPerSecond)
    : store_(store), resources_(STALL_ASSET_DIR) {
  previousLog_ = Log::SetListener({&Log::ToStderr, LogLevel::Warning});
  GameDB::GetInstance().UseStore(&store_);
  RegisterGameComponents(registry_);
  engine_ = std::make_unique<Engine>(EngineServices{&resources_, renderer, &audio_, &store_, &adverts_, nullptr});
  RegisterGameScenes(*engine_, registry_, GameOptions{});
  driver_ = std::make_unique<SimFrameDriver>(*engine_, framesPerSecond, &adverts_, &audio_);
}

BenchWorld::~BenchWorld() {
  // The driver refers to the engine, so it goes first; the engine goes while GameDB still has its
  // store.
  driver_.reset();
  engine_.reset();
  GameDB::GetInstance().UseStore(nullptr);
  Log::SetListener(std::move(previousLog_));
}

void BenchWorld::PrepareReturningSave(std::int32_t stageId) {
  GameDB& db = GameDB::GetInstance();
  db.SaveGameNthInitOk(db.LoadGameNth(), true);
  db.SaveCurrStageId(stageId);
  // Stage 6 gives the script id st06_start.
  db.SaveIsCharScriptDone(Format("st{0:D2}_start", {stageId}), true);
  db.SaveIsShortCutDone(GameController::START_SHORT_CUT_ID, true);
}

void BenchWorld::LoadScene(const char* name) {
  engine_->LoadScene(name);
  // At most four frames wait for the switch, plus one for Start. A switch still pending after that
  // raises no error here; StartGameScene checks the outcome itself.
  int guard = 0;
  while (engine_->IsSceneSwitchPending() && guard++ < 4) driver_->RunFrames(1);
  // The switch may land at the end of a frame; the components' Start runs in the next one.
  driver_->RunFrames(1);
}

GameController& BenchWorld::StartGameScene(std::int32_t stageId) {
  PrepareReturningSave(stageId);
  LoadScene("GameScene");
  GameController* game = GameController::GetInstance();
  if (!game || !game->isClickerMode || game->stageId != stageId) {
    throw std::runtime_error("GameScene of stage " + std::to_string(stageId) +
                             " did not start into tapping: " + engine_->LastError());
  }
  return *game;
}

}  // namespace stall::bench
