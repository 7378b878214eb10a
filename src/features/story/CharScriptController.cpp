/*
 * Plays a stage's story lines one after another in a message window. A stage id selects a group
 * node, PlayGroup gathers and sorts the scripts below it, and ShowLine shows the first. Each
 * answer from the window calls OnLineAnswered, which moves currScriptIndex on until the list ends.
 * charScripts holds plain pointers, so the group's nodes must live as long as the sequence plays.
 */
#include "features/story/CharScriptController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Node.h"
#include "features/story/CharScript.h"
#include "features/story/GameLabelReplacer.h"
#include "engine/Int32Arg.h"
#include "engine/widgets/MessageWindow.h"

namespace stall {

namespace {

// Walks depth first: a node's own scripts come before those of its children.
void CollectScripts(const Node& node, std::vector<CharScript*>& out) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    if (auto* script = dynamic_cast<CharScript*>(node.GetComponentAt(i))) out.push_back(script);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectScripts(*node.Child(i), out);
}

}  // namespace

void CharScriptController::PlayEmployScript(std::int32_t stageId) {
  PlayGroup(GroupOf(employScriptGroups, stageId, "employScriptGroups"));
}

void CharScriptController::PlayNonEmployScript(std::int32_t stageId) {
  PlayGroup(GroupOf(nonEmployScriptGroups, stageId, "nonEmployScriptGroups"));
}

Node& CharScriptController::GroupOf(const std::vector<Node*>& groups, std::int32_t stageId, const char* listName) {
  // Stage ids start at 1, so stage 3 uses groups[2]. Testing for less than 1 first keeps a
  // negative id from becoming a huge unsigned number; an empty entry is refused as well.
  if (stageId < 1 || static_cast<std::size_t>(stageId) > groups.size() || !groups[stageId - 1]) {
    throw std::out_of_range("CharScriptController: " + std::string(listName) + " has no group for stage " +
                            std::to_string(stageId));
  }
  return *groups[stageId - 1];
}

void CharScriptController::PlayGroup(Node& group) {
  if (!charMessageWindow) throw std::runtime_error("CharScriptController: charMessageWindow is not set");
  charScripts.clear();
  CollectScripts(group, charScripts);
  // Names are compared as text, so "10" comes before "2". The stable sort keeps scripts with equal
  // names in the order they were collected.
  std::stable_sort(charScripts.begin(), charScripts.end(), [](const CharScript* a, const CharScript* b) {
    return a->GetNode()->Name() < b->GetNode()->Name();
  });
  currScriptIndex = 0;
  if (!charScripts.empty()) ShowLine(currScriptIndex);
}

void CharScriptController::ShowLine(std::int32_t index) {
  const CharScript& line = *charScripts.at(static_cast<std::size_t>(index));
  charMessageWindow->SetFace(line.faceSprite);
  charMessageWindow->ShowMessage(line.script, [this](bool /*result*/) { OnLineAnswered(); });
  // Has to follow ShowMessage, since the replacer works on text already in its label.
  if (charMessageWindowReplacer) charMessageWindowReplacer->Replace();
}

void CharScriptController::OnLineAnswered() {
  // With three lines, answers at index 0 and 1 advance; the answer at index 2 shows nothing more.
  if (currScriptIndex < static_cast<std::int32_t>(charScripts.size()) - 1) {
    ++currScriptIndex;
    ShowLine(currScriptIndex);
  }
}

void CharScriptController::Configure(const LayoutContext& layout) {
  charMessageWindow = &layout.ComponentRef<MessageWindow>("charMessageWindow");
  charMessageWindowReplacer = layout.OptionalComponentRef<GameLabelReplacer>("charMessageWindowReplacer");
  employScriptGroups = layout.NodeList("employScriptGroups");
  nonEmployScriptGroups = layout.NodeList("nonEmployScriptGroups");
}

void CharScriptController::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  // The full action name is captured so that Int32Arg receives it along with the arguments.
  r.Register(prefix + "PlayEmployScript", [this, name = prefix + "PlayEmployScript"](const ActionArgs& args) {
    PlayEmployScript(Int32Arg(args, 0, name));
  });
  r.Register(prefix + "PlayNonEmployScript", [this, name = prefix + "PlayNonEmployScript"](const ActionArgs& args) {
    PlayNonEmployScript(Int32Arg(args, 0, name));
  });
}

}  // namespace stall
