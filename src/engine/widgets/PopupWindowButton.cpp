/*
 * Turns a plain button press into a typed answer: Awake hooks OnClick to the Button on the same
 * node, and OnClick passes resultType to the listeners, among them the popup that collected this
 * button.
 */
#include "engine/widgets/PopupWindowButton.h"

#include <string>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

void PopupWindowButton::OnClick() { onClick.Invoke(resultType); }

void PopupWindowButton::Configure(const LayoutContext& layout) {
  const std::string name = layout.Text("resultType", "None");
  const auto parsed = ParsePopupResultType(name);
  if (!parsed) layout.Fail("resultType", "unknown result type \"" + name + "\" (use Yes, No, None or Option01..Option10)");
  resultType = *parsed;
}

void PopupWindowButton::Awake() {
  button = GetNode()->GetComponent<Button>();
  if (button) button->onClick.Add(Delegate<>::Bind<&PopupWindowButton::OnClick>(this));
  // The search starts at this node itself and stops at the first popup met on the way up.
  for (Node* n = GetNode(); n && !popupWindow; n = n->Parent()) popupWindow = n->GetComponent<PopupWindow>();
}

std::unique_ptr<Component> PopupWindowButton::Clone() const {
  auto copy = std::make_unique<PopupWindowButton>();
  // Pointers are left out because they would lead back to the template's nodes; Awake finds the
  // copy's own.
  copy->resultType = resultType;
  return copy;
}

}  // namespace stall
