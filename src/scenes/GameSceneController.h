// The game scene's entry object: fits the picture when it is created, and when the scene starts
// resets the sound volumes and runs the game controller's whole start-up.
// Holds no game state of its own; everything else belongs to GameController.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;

class GameSceneController : public Component, public Configurable {
 public:
  GameController* gameController = nullptr;

  // Reads "gameController" (the node carrying the scene's GameController).
  void Configure(const LayoutContext& layout) override;
  // Keeps the screen awake and fixes the picture to 16:9.
  void Awake() override;
  // Sound volumes to full, then InitGame and StartGame.
  void Start() override;
};

}  // namespace stall
