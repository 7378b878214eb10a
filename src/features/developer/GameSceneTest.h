// The developer panel of the game scene (offered only in a --dev start): buttons that write chosen
// values straight into the save store and reload the game scene, to reach any stage or state fast.
// Holds no state; must not be built into a player's game (the scene builder removes it).
#pragma once

#include <cstdint>
#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class GameDB;
class Node;

class GameSceneTest : public Component, public Configurable, public ActionSource {
 public:
  static constexpr std::int64_t TEST_MONEY = 100000000000000;
  static constexpr std::int64_t TEST_GEM = 10000;
  static constexpr std::int32_t TEST_TICKET = 10000;
  static constexpr std::int64_t TEST_SUBSCRIBER = 10000000;

  GameController* gameController = nullptr;  // layout
  Node* testPanel = nullptr;                  // layout

  void ShowTestPanel();
  void HideTestPanel();
  // Saves the current stage id, then reloads; throws for a stage outside 1 to 6.
  void LoadStage(std::int32_t stageId);
  void SaveMoney();
  void ClearMoney();
  void SaveGem();
  void ClearGem();
  void SaveTicket();
  void ClearTicket();
  // The stage's missions, scripts, levels, guests, subscribers and the opening cuts as new; reload.
  void ClearMission();
  // 10,000,000 subscribers and "subscriber_1000" cleared; reload.
  void GiveSubscriber();
  // One advert's reward on top of the current counts; reload.
  void TestAd();
  // Saves the playthrough number (at least 1), then reloads.
  void SetGameNth(std::int32_t nth);
  // The panel's SetGameNth button: the playthrough after the current one, back to 1 after the
  // last one the cost table prices (later ones reuse its prices); reloads.
  void NextGameNth();

  // Keys: gameController, testPanel.
  void Configure(const LayoutContext& layout) override;
  // Every operation above ("LoadStage01" to "LoadStage06" for LoadStage, "SetGameNth" with the
  // number as its argument); node testPanel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  void Reload();
};

}  // namespace stall
