// The stage's side of game events: it creates the streamer, the attacker and the employee, and
// turns what GameController decided (a counted tap, money or gems earned, an attack and its
// outcome, an employee hired or tapped) into animations, sounds and floating effects.
// Must not change any counter: it only shows what GameController decided.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Math.h"

namespace stall {

class AttackerCharacterController;
class CharacterScriptPlayer;
class EmployCharacterController;
class GameController;
class Node;
class ParkCharacterController;
class SoundPlayer;

class GameActionController : public Component, public Configurable, public ActionSource {
 public:
  ParkCharacterController* parkCharacterController = nullptr;
  AttackerCharacterController* attackerCharacterController = nullptr;
  EmployCharacterController* employCharacterController = nullptr;
  CharacterScriptPlayer* charScriptPlayer = nullptr;
  SoundPlayer* fingerClickerDownSoundPlayer = nullptr;
  SoundPlayer* buySoundPlayer = nullptr;
  // Floating money label of each stage, index stageId - 1.
  std::vector<Node*> clickerMoneyFlyTemplates;
  Node* clickerGemFlyTemplate = nullptr;
  Node* missFlyTemplate = nullptr;
  // This stage's money label, chosen at Init.
  Node* clickerMoneyFlyTemplate = nullptr;
  GameController* gameController = nullptr;
  std::int32_t stageId = 0;

  // Stores both, picks the stage's money label and creates the stage's characters; throws naming
  // the stage when a list of the layout lacks it.
  void Init(GameController* gameController, std::int32_t stageId);
  // Does nothing.
  void SetGameVisible(bool visible);
  // The buy sound.
  void PlayBuy();
  // Streamer trigger "ClickerDown"; a finger press also plays the click sound.
  void PlayClickerDown(bool isAutoClick);
  // Streamer trigger "ClickerUp".
  void PlayClickerUp();
  // A copy of the money label showing "+ {0:N0}".
  void PlayClickerMoneyFly(std::int64_t money);
  // A copy of the gem label showing "+ {0:N0}".
  void PlayClickerGemFly(std::int32_t gem);
  // A copy of the miss effect.
  void PlayMissFly();
  // On a guard stage the attacker appears.
  void PlayAttackTime();
  // Failure: the attacker's (guard stages) and the streamer's animations, then the miss effect.
  void PlayAvoidFail(float animTime);
  // Success: the attacker leaves (guard stages) and the streamer dodges.
  void PlayAvoidSuccess(float animTime);
  // Auto-avoid: the attacker leaves (guard stages) and the employee dodges.
  void PlayAutoAvoid(float animTime);
  // The hired employee starts working.
  void PlayAutoAvoidBuy();
  // A tap on the employee: the empty balloon below level 20, else the greeting before hiring.
  void OnEmployCharTouched(Node* obj, Vec3 pos);

  // Keys: parkCharacterController, attackerCharacterController, employCharacterController,
  // charScriptPlayer, fingerClickerDownSoundPlayer, buySoundPlayer, clickerMoneyFlyTemplates,
  // clickerGemFlyTemplate, missFlyTemplate (all optional).
  void Configure(const LayoutContext& layout) override;
  // "PlayBuy", "PlayMissFly", "PlayAttackTime", "PlayAvoidFail", "PlayAvoidSuccess",
  // "PlayAutoAvoid", "PlayAutoAvoidBuy", "OnEmployCharTouched".
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  // A shown copy of the template under the template's parent, or null without a template.
  Node* SpawnFly(const Node* flyTemplate);
  bool IsGuardStage() const;

  // Money of taps too close to the last "+N" label, shown with the next one.
  std::int64_t pendingFlyMoney_ = 0;
  double lastMoneyFlyTime_ = -1.0;
};

}  // namespace stall
