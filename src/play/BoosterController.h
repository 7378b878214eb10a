// The booster's timeline: 100 presses and releases (BOOSTER_TIME / BOOSTER_CLICK_INTERVAL) on
// the booster timer's "booster" schedule, the drink sound, a random booster tune (stopped with the
// booster), the booster animation and the booster button with its count.
// Must not decide whether a booster may start or spend one: GameController does both.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameChange.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Routine.h"

namespace stall {

class Animator;
class AudioClip;
class GameController;
class GameTimer;
class Label;
class Node;
class SoundPlayer;

class BoosterController : public Component, public Configurable, public ActionSource {
 public:
  // Called once the booster has finished.
  using BoosterFinishHandler = std::function<void()>;

  // Layout references (all optional but boosterButtonBox and boosterLabel).
  Animator* boosterAnimator = nullptr;
  SoundPlayer* drinkSoundPlayer = nullptr;
  SoundPlayer* bgmSoundPlayer = nullptr;
  Node* boosterButtonBox = nullptr;
  Label* boosterLabel = nullptr;
  // Booster tunes; taken from the AudioSources of the layout's "bgms" nodes when the node wakes.
  std::vector<std::shared_ptr<const AudioClip>> bgms;

  GameController* gameController = nullptr;
  // The booster timer.
  GameTimer* gameTimer = nullptr;
  BoosterFinishHandler finHandler;
  float autoClickIntervalTime = 0.0f;
  std::int32_t tickTotal = 0;
  std::int32_t currTick = 0;
  bool isBoosterRunning = false;

  // Stores both and shows the controller's booster count.
  void Init(GameController* gameController, GameTimer* boosterTimer);
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // The count label in plain decimal.
  void RefreshBoosterButton(std::int32_t boosterCount);
  // The booster button: asks GameController.HandleBoosterClick.
  void OnBoosterButtonClick();
  // Marks the booster running and starts its timeline.
  void StartBooster(float autoClickIntervalTime, float boosterTotalTime, BoosterFinishHandler callback);
  bool IsBoosterRunning() const { return isBoosterRunning; }
  // One tick of the "booster" schedule; the time is not used.
  void HandleBoosterClick(float gameTime);
  // Cuts a running booster short: the next tick finishes it. Stops the sounds at once.
  void StopBooster();
  void StopBoosterSound();
  void SetBoosterUIVisible(bool visible);

  // Keys: boosterAnimator, drinkSoundPlayer, bgmSoundPlayer, boosterButtonBox, boosterLabel, bgms.
  void Configure(const LayoutContext& layout) override;
  // "OnBoosterButtonClick", "StopBooster", "SetBoosterUIVisible"; nodes boosterLabel, boosterButtonBox.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
  void Awake() override;

 private:
  Routine StartBoosterAndPlayEffectRoutine(float intervalTime, float totalTime, BoosterFinishHandler callback);
  Routine HandleBoosterClickRoutine();
  Routine HandleBoosterFinRoutine();
  void PlayBoosterTune();

  std::vector<Node*> bgmNodes_;
};

}  // namespace stall
