// One answer button of a popup: pressing its button reports its own result type to its listeners.
// Lives in popup templates, so it finds its button and popup again in every copy.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/PopupResultType.h"

namespace stall {

class Button;
class PopupWindow;

class PopupWindowButton : public Component, public Configurable {
 public:
  PopupResultType resultType = PopupResultType::None;
  Event<PopupResultType> onClick;
  // Found when the node wakes: the Button on this node and the nearest PopupWindow above it.
  Button* button = nullptr;
  PopupWindow* popupWindow = nullptr;

  // Tells the listeners this button's result type.
  void OnClick();

  // Key: resultType ("Yes", "No", "None", "Option01" ... "Option10"); a bad name fails naming it.
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;
};

}  // namespace stall
