/*
 * Switches two nodes to opposite states; Configure finds them by layout key, while a copy gets
 * them from links that Clone records and Awake resolves.
 */
#include "engine/widgets/OnOffObject.h"

#include "engine/Node.h"

namespace stall {

void OnOffObject::SetValue(bool isOn) {
  if (onObj) onObj->SetActive(isOn);
  if (offObj) offObj->SetActive(!isOn);
}

void OnOffObject::Configure(const LayoutContext& layout) {
  onObj = layout.OptionalNodeRef("onObj");
  offObj = layout.OptionalNodeRef("offObj");
}

void OnOffObject::Awake() {
  // Links are set only on clones; a configured original keeps the pointers from Configure.
  if (onLink_.IsSet()) onObj = onLink_.Resolve(*GetNode());
  if (offLink_.IsSet()) offObj = offLink_.Resolve(*GetNode());
}

std::unique_ptr<Component> OnOffObject::Clone() const {
  auto copy = std::make_unique<OnOffObject>();
  copy->onLink_ = NodeLink::Of(*GetNode(), onObj);
  copy->offLink_ = NodeLink::Of(*GetNode(), offObj);
  return copy;
}

}  // namespace stall
