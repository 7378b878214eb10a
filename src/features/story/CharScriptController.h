// Plays a group of character lines placed in the layout (one group per stage, hired or not),
// in the order of their node names, filling placeholders into each shown line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class CharScript;
class GameLabelReplacer;
class MessageWindow;
class Node;

class CharScriptController : public Component, public Configurable, public ActionSource {
 public:
  MessageWindow* charMessageWindow = nullptr;
  GameLabelReplacer* charMessageWindowReplacer = nullptr;
  std::vector<Node*> employScriptGroups;
  std::vector<Node*> nonEmployScriptGroups;
  std::vector<CharScript*> charScripts;
  std::int32_t currScriptIndex = 0;

  // The stage's group told after hiring; throws std::out_of_range for a stage without a group.
  void PlayEmployScript(std::int32_t stageId);
  // The stage's group told otherwise; throws std::out_of_range for a stage without a group.
  void PlayNonEmployScript(std::int32_t stageId);
  // Every CharScript below the group, sorted by node name; nothing shows for an empty group.
  void PlayGroup(Node& group);

  // Keys: charMessageWindow, charMessageWindowReplacer (optional), employScriptGroups, nonEmployScriptGroups.
  void Configure(const LayoutContext& layout) override;
  // "PlayEmployScript", "PlayNonEmployScript" (a stage id).
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  static Node& GroupOf(const std::vector<Node*>& groups, std::int32_t stageId, const char* listName);
  void ShowLine(std::int32_t index);
  void OnLineAnswered();
};

}  // namespace stall
