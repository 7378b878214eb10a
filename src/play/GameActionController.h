// The stage's side of game events: tap animation and click sound, the floating money and gem
// labels, the buy sound, and (later) the characters' attack and avoid animations.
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

class GameController;
class Node;
class SoundPlayer;

class GameActionController : public Component, public Configurable, public ActionSource {
 public:
  // The streamer; its animator (on it or below it) takes "ClickerDown" and "ClickerUp".
  Node* parkCharacterController = nullptr;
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

  // Stores both and picks the stage's money label; throws naming the stage when it has none.
  void Init(GameController* gameController, std::int32_t stageId);
  // Does nothing.
  void SetGameVisible(bool visible);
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
  // Attack and avoid animations; the characters come with the attack-avoid game.
  void PlayAttackTime();
  void PlayAvoidFail(float animTime);
  void PlayAvoidSuccess(float animTime);
  void PlayAutoAvoid(float animTime);
  void PlayAutoAvoidBuy();
  void OnEmployCharTouched(Node* obj, Vec3 pos);

  // Keys: parkCharacterController, fingerClickerDownSoundPlayer, buySoundPlayer,
  // clickerMoneyFlyTemplates, clickerGemFlyTemplate, missFlyTemplate (all optional).
  void Configure(const LayoutContext& layout) override;
  // "PlayBuy", "PlayMissFly".
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  // A shown copy of the template under the template's parent, or null without a template.
  Node* SpawnFly(const Node* flyTemplate);
  void TriggerStreamer(const char* trigger);
};

}  // namespace stall
