// One line of the mission window: "<group no>.<group name>" and a check mark for a done group.
// Lives in the template line, so each copy finds its own label and icon when it wakes.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "presentation/NodeLink.h"

namespace stall {

class Label;
class MissionInfo;
class Node;

class MissionBox : public Component, public Configurable {
 public:
  Label* titleLabel = nullptr;
  Node* checkIcon = nullptr;

  // Shows one group through its representative mission.
  void Refresh(const MissionInfo& mission);

  // Keys: titleLabel, checkIcon (both below this node).
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void ResolveParts();

  NodeLink titleLink_;
  NodeLink checkLink_;
  bool resolved_ = false;
};

}  // namespace stall
