/*
 * Both looks go through SetLook, which tints the picture and sets the pressable flag together. The
 * button comes from the layout or, in a copy, from the link that Clone records and Awake resolves.
 */
#include "engine/widgets/ButtonController.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"

namespace stall {

void ButtonController::DisableButton() { SetLook(0.5f, false); }

void ButtonController::EnableButton() { SetLook(1.0f, true); }

void ButtonController::SetLook(float shade, bool interactable) {
  // Checked first, because both the picture and the flag are reached through the button.
  if (!button) {
    Log::Warning("ButtonController on " + (GetNode() ? GetNode()->Path() : std::string("(no node)")) +
                 ": no button to change");
    return;
  }
  if (auto* image = button->GetNode()->GetComponent<Image>()) {
    image->color.r = shade;
    image->color.g = shade;
    image->color.b = shade;
  }
  button->interactable = interactable;
}

void ButtonController::Configure(const LayoutContext& layout) { button = layout.OptionalComponentRef<Button>("button"); }

void ButtonController::Awake() {
  if (buttonLink_.IsSet()) {
    Node* node = buttonLink_.Resolve(*GetNode());
    button = node ? node->GetComponent<Button>() : nullptr;
  }
  // Also catches a link that resolved to nothing, so a copy of a controller without a button still
  // tries its own node.
  if (!button) button = GetNode()->GetComponent<Button>();
}

std::unique_ptr<Component> ButtonController::Clone() const {
  auto copy = std::make_unique<ButtonController>();
  copy->buttonLink_ = NodeLink::Of(*GetNode(), button ? button->GetNode() : nullptr);
  return copy;
}

}  // namespace stall
