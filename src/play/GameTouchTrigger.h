// Broadcasts a fixed key, for buttons and animation events of the scene. Nothing in the game
// listens yet; with no listener it does nothing.
#pragma once

#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameTouchTrigger : public Component, public Configurable, public ActionSource {
 public:
  std::string touchTriggerKey;
  static inline Event<const std::string&> OnGameTouchTrigger;

  // Layout key "touchTriggerKey".
  void Configure(const LayoutContext& layout) override;
  std::unique_ptr<Component> Clone() const override;
  // Calls the OnGameTouchTrigger listeners with touchTriggerKey.
  void SendTouchTrigger();
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;
};

}  // namespace stall
