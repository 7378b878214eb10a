/*
 * Connects the game scene to its GameController: Configure stores the pointer from the layout,
 * Awake prepares the screen, and Start uses the pointer, so Configure must have run by then.
 */
#include "scenes/GameSceneController.h"

#include <stdexcept>

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "presentation/CameraRatioFixer.h"
#include "core/SoundPlayer.h"

namespace stall {

void GameSceneController::Configure(const LayoutContext& layout) {
  gameController = &layout.ComponentRef<GameController>("gameController");
}

void GameSceneController::Awake() {
  Engine* engine = GetEngine();
  // Without an engine there is no device or screen size to work with, so nothing is done.
  if (!engine) return;
  engine->GetDevice().KeepScreenAwake(true);
  CameraRatioFixer::FixRatio(GetScene()->MainCamera(), engine->ScreenSize());
}

void GameSceneController::Start() {
  if (!gameController) throw std::runtime_error("GameSceneController: no gameController set by the layout");
  SoundPlayer::Init();
  gameController->InitGame();
  gameController->StartGame();
}

}  // namespace stall
