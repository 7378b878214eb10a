// One line of the mission window: "<group no>.<group name>", a check mark for a done group and how
// far an open one has come.
// Lives in the template line, so each copy finds its own label and icon when it wakes.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Label;
class MissionInfo;
class Node;

class MissionBox : public Component, public Configurable {
 public:
  Label* titleLabel = nullptr;
  Node* checkIcon = nullptr;
  Label* progressLabel = nullptr;

  // Shows one group through its representative mission.
  void Refresh(const MissionInfo& mission);
  // "2/4" beside the name; empty hides it.
  void ShowProgress(std::string_view progress);

  // Keys: titleLabel, checkIcon (both below this node); progressLabel (optional).
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void ResolveParts();

  NodeLink titleLink_;
  NodeLink checkLink_;
  NodeLink progressLink_;
  bool resolved_ = false;
};

}  // namespace stall
