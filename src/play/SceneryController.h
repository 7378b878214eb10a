// Builds the stall's scenery for the stage (background, front layer) and places the objects that
// bought shop items bring. Must not read or write the save store: the mission records say what
// was bought.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Node;

class SceneryController : public Component, public Configurable {
 public:
  static constexpr float STAGE_BACKGROUND_Z = 100.0f;
  static constexpr float STAGE_EXTRA_Z = -50.0f;
  static constexpr std::string_view SPEAKER_MISSION_ID = "Speaker";
  static constexpr std::string_view UMBRELLA_MISSION_ID = "sell_umbrella";

  // Layout: one background and one front layer per stage, index stageId - 1, and the shop objects.
  std::vector<Node*> stageBackgroundTemplates;
  std::vector<Node*> stageExtraTemplates;
  Node* speakerTemplate = nullptr;
  Node* umbrellaTemplate = nullptr;
  // Created for this scene.
  Node* stageBackground = nullptr;
  Node* stageExtra = nullptr;
  GameController* gameController = nullptr;

  // Creates the stage's background at depth 100 and front layer at depth -50, then the objects
  // of every cleared mission. Throws naming the stage when a list of the layout lacks it.
  void LoadStageScenery(GameController* gameController);
  // "Speaker" adds the speaker, "sell_umbrella" the umbrella, at their templates' places; any
  // other id adds nothing.
  void CreateShopItem(std::string_view missionId);

  // Keys: stageBackgroundTemplates, stageExtraTemplates, speakerTemplate, umbrellaTemplate (optional).
  void Configure(const LayoutContext& layout) override;

 private:
  // A shown copy of the stage's entry under this node, or null when the list is empty.
  Node* CreateStageLayer(const std::vector<Node*>& templates, const char* key, float z);
};

}  // namespace stall
