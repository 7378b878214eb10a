// A pair of pictures of which exactly one shows: onObj when on, offObj when off.
// Only shows and hides the two; keeps no state of its own.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Node;

class OnOffObject : public Component, public Configurable {
 public:
  Node* onObj = nullptr;   // layout
  Node* offObj = nullptr;  // layout

  // Shows onObj exactly when isOn and offObj exactly when not; a missing one is skipped.
  void SetValue(bool isOn);

  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  NodeLink onLink_;
  NodeLink offLink_;
};

}  // namespace stall
