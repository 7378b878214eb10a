// A pressable user-interface element. A press is a pointer-down and a pointer-up on the same
// button. Layout bindings name scene actions; code adds comparable listeners.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/Math.h"

namespace stall {

class Button : public Component {
 public:
  bool interactable = true;
  // Scene actions the layout bound ("levelupWindow.OnMainUpgradeClick"); empty for none.
  std::string clickAction;
  std::string downAction;
  std::string upAction;
  // Reference pixels the touch area reaches past the node's rectangle on each side (x: left and
  // right, y: top and bottom), so a small picture is still easy to hit with a finger.
  Vec2 hitPadding;

  Event<> onClick;
  Event<> onPointerDown;
  Event<> onPointerUp;

  // Called by the input pass; each does nothing while the button is not interactable.
  void PointerDown();
  void PointerUp();
  void Press();

  std::unique_ptr<Component> Clone() const override;

 private:
  void RunAction(const std::string& action);
};

}  // namespace stall
