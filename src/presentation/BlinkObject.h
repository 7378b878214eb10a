// Flips a target between shown and hidden every interval while its own object is shown.
// The first flip comes one interval after its object starts; it stops for good once its own
// object is found hidden (hiding the object also ends its routines). Under reduced motion the
// target is shown steadily instead.
#pragma once

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/Routine.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Node;

class BlinkObject : public Component, public Configurable {
 public:
  Node* target = nullptr;  // layout
  float interval = 0.5f;   // seconds (layout)

  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  // Begins BlinkRoutine.
  void Start() override;

  std::unique_ptr<Component> Clone() const override;

 private:
  Routine BlinkRoutine();
  NodeLink targetLink_;
};

}  // namespace stall
