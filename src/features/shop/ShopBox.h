// One item line of the shop window, copied from one of the window's three line templates: picture,
// name, money and gem prices with the buff, a longer description, the buy button (bright when the
// item can be paid, dimmed but pressable when not, greyed once bought) and the time to afford it.
// Display only: a press is handed to the window through OnBuyClick; it never buys or checks prices.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"
#include "ui/BuyButtonLook.h"

namespace stall {

class Button;
class ButtonController;
class GameController;
class Image;
class Label;
class MissionInfo;

class ShopBox : public Component, public Configurable {
 public:
  // Raised with the line itself when its buy button is pressed.
  Event<ShopBox*> OnBuyClick;

  // Parts below the line; every one but titleLabel may be absent from a template.
  Image* itemImage = nullptr;
  Label* titleLabel = nullptr;
  Label* descLabel = nullptr;
  Label* gemCostLabel = nullptr;
  Label* detailLabel = nullptr;
  Label* estimateLabel = nullptr;
  Node* gemIcon = nullptr;
  Button* buyButton = nullptr;
  ButtonController* buttonController = nullptr;

  MissionInfo* mission = nullptr;
  GameController* gameController = nullptr;

  // Stores both.
  void Init(MissionInfo* mission, GameController* gameController);
  // Raises OnBuyClick with this line.
  void OnBuyButtonClick();
  // Fills the line from the record: picture, name, prices, bought mark, description, and whether
  // the money and gems now pay for it.
  void Refresh(MissionInfo& mission);

  // Keys: titleLabel; optional itemImage, descLabel, gemCostLabel, gemIcon, detailLabel,
  // estimateLabel, buyButton.
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  // A copy made under a hidden window has not woken; it finds its parts on first use.
  void ResolveParts();
  void RefreshButton(const MissionInfo& mission);

  NodeLink imageLink_;
  NodeLink titleLink_;
  NodeLink descLink_;
  NodeLink gemCostLink_;
  NodeLink detailLink_;
  NodeLink buttonLink_;
  NodeLink estimateLink_;
  NodeLink gemIconLink_;
  bool resolved_ = false;
  BuyButtonLook look_;
};

}  // namespace stall
