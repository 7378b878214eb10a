// The source of click presses and releases for the tapping core: screen-wide touches (those on
// no touch collider and not over the user interface) and the idle auto-click that presses by
// itself after AUTO_CLICKER_INTERVAL_SEC without an accepted press.
// Must not judge whether a press earns: GameController decides that for the active mode.
#pragma once

#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace stall {

class GameController;
class FingerTouchController;

class FingerClicker : public Component, public Configurable, public ActionSource {
 public:
  GameController* gameController = nullptr;
  // True from an accepted press until the next release.
  bool isFingerDown = false;
  // Frame-clock time of the last accepted press, or of arming the auto-click.
  double lastClickTime = 0.0;
  // Arms the idle auto-click; set once the game starts, never cleared.
  bool isAutoClickEnable = false;

  void Init(GameController* gameController);
  // lastClickTime := now; arms the auto-click.
  void StartAutoClickTimer();

  // Listeners of the screen-wide touch-down and touch-up events; the position is not used.
  void HandleFingerDown(Vec3 pos);
  void HandleFingerUp(Vec3 pos);

  // A press; ignored while a press is held, otherwise recorded and passed to GameController.
  void ClickDown(bool isAutoClick);
  // A release; never filtered.
  void ClickUp(bool isAutoClick);

  // No settings.
  void Configure(const LayoutContext& layout) override;
  // "ClickDown", "ClickUp" (bool isAutoClick), "StartAutoClickTimer".
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // The idle check: starts one AutoClickRoutine in every frame the wait is over.
  void Update(float frameDelta) override;

 private:
  Routine AutoClickRoutine();
  double Now() const;

  FingerTouchController* touchController_ = nullptr;
};

}  // namespace stall
