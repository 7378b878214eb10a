/*
 * Passes the key read from the layout to the listeners of OnGameTouchTrigger, either by a direct
 * call or through a named action.
 */
#include "play/GameTouchTrigger.h"

namespace stall {

void GameTouchTrigger::Configure(const LayoutContext& layout) { touchTriggerKey = layout.Text("touchTriggerKey"); }

std::unique_ptr<Component> GameTouchTrigger::Clone() const {
  auto copy = std::make_unique<GameTouchTrigger>();
  // Copied by hand, since a newly made component does not have the configured key.
  copy->touchTriggerKey = touchTriggerKey;
  return copy;
}

void GameTouchTrigger::SendTouchTrigger() { OnGameTouchTrigger.Invoke(touchTriggerKey); }

void GameTouchTrigger::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "SendTouchTrigger", [this](const ActionArgs&) { SendTouchTrigger(); });
}

}  // namespace stall
