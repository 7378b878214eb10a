// One employee offer inside a stage's box group of the employee window: its gem price, the main
// level it needs and the hire button. Display only; a press goes to the window with the mission id.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Button;
class ButtonController;
class EmployWindow;
class Label;
class MissionInfo;

class EmployBox : public Component, public Configurable {
 public:
  // The employee's mission record id (layout).
  std::string missionId;
  Label* costLabel = nullptr;
  // Its layout text is a format string with {0}: the main level needed.
  Label* reqLevelLabel = nullptr;
  Button* buyButton = nullptr;
  ButtonController* buttonController = nullptr;
  EmployWindow* employWindow = nullptr;

  // Stores the window and fills the offer: "X <gems>", the level text, the button greyed once hired.
  void Init(EmployWindow* employWindow, const MissionInfo& data);
  // The hire button: the window's OnBuyButtonClick with this box's mission id.
  void OnBuyButtonClick();

  // Keys: missionId, costLabel, reqLevelLabel, buyButton (all below this node).
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  void ResolveParts();

  NodeLink costLink_;
  NodeLink reqLevelLink_;
  NodeLink buttonLink_;
  bool resolved_ = false;
};

}  // namespace stall
