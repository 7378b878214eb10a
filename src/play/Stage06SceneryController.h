// The last stage's extra scenery, kept in step with the missions: the hired buff employees (the
// delivery character changes with its level), the added menu foods and the total-bunsik sign.
// Must not change counters: it shows the mission records as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/GameChange.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Node;

class Stage06SceneryController : public Component, public Configurable {
 public:
  static constexpr std::string_view TOTAL_BUNSIK_MISSION_ID = "shop_level_up";
  static constexpr std::string_view FOOD_MISSION_ID_FORMAT = "add_menu_{0:D2}";
  static constexpr std::int32_t FOOD_MISSION_COUNT = 7;

  // Layout.
  Node* root = nullptr;
  Node* albaTemplate = nullptr;
  Node* emoTemplate = nullptr;
  // The delivery character of each level, index level - 1.
  std::vector<Node*> deliveryTemplates;
  Node* totalBunsikRoot = nullptr;
  std::vector<Node*> foods;
  // The created characters in the slots "alba", "emo", "delivery"; null for a type never hired.
  std::array<Node*, 3> empCharacters{};
  GameController* gameController = nullptr;

  // Hides everything below the last stage; there shows the root and draws the missions' state.
  void Init(GameController* gameController);
  // Refreshes what shows the changes it cares about (GameController::changed).
  void OnGameChanged(GameChange changes);
  // RefreshEmpCharacters, RefreshFoods, RefreshTotalBunsik, in this order.
  void Refresh();
  // Rebuilds the three characters from the buff-employee missions.
  void RefreshEmpCharacters();
  // Food i shows exactly when "add_menu_0i" is clear.
  void RefreshFoods();
  // The decoration shows exactly when "shop_level_up" is clear.
  void RefreshTotalBunsik();

  // Keys: root, albaTemplate, emoTemplate, deliveryTemplates, totalBunsikRoot, foods (optional).
  void Configure(const LayoutContext& layout) override;

 private:
  // The template of a type's character for its mission in effect, or null.
  Node* TemplateFor(std::size_t slot, std::string_view missionId) const;
  bool IsMissionClear(std::string_view missionId) const;
};

}  // namespace stall
