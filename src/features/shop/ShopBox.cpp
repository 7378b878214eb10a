/*
 * Turns one MissionInfo record into the texts, picture and button state of a shop line. Configure
 * stores links relative to the owning node, Clone carries only those links, and ResolveParts later
 * turns them into pointers inside each copy. Refresh then writes the parts that exist and ends
 * with the button look and the estimate. Init has to come before Refresh, because the detail text
 * and the price check both need the controller.
 */
#include "features/shop/ShopBox.h"

#include <string>

#include "core/Affordability.h"
#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/MissionInfo.h"
#include "data/Utils.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ButtonController.h"
#include "ui/GameUIController.h"

namespace stall {

namespace {

constexpr std::string_view kItemImageFolder = "ShopItemImages/";

// A part set by the layout is found again below this copy; one set in code is kept.
template <class T>
void ResolvePart(T*& part, const NodeLink& link, const Node& owner) {
  if (!link.IsSet()) return;
  Node* node = link.Resolve(owner);
  // A set link that finds no node, or a node without a T, clears the part, so users test parts for
  // null.
  part = node ? node->GetComponent<T>() : nullptr;
}

void SetShown(Label* label, bool shown) {
  if (label) label->GetNode()->SetActive(shown);
}

}  // namespace

void ShopBox::Init(MissionInfo* record, GameController* controller) {
  mission = record;
  gameController = controller;
}

void ShopBox::OnBuyButtonClick() { OnBuyClick.Invoke(this); }

void ShopBox::Refresh(MissionInfo& record) {
  ResolveParts();
  // Only the address is kept, so the record must outlive the line.
  mission = &record;

  if (itemImage) itemImage->sprite = std::string(kItemImageFolder) + record.shopItemImage;
  if (titleLabel) titleLabel->SetText(record.missionKor);

  if (descLabel) {
    // A won price of 0 hides the label and leaves its old text unwritten.
    const bool hasPrice = record.costMoney > 0;
    SetShown(descLabel, hasPrice);
    if (hasPrice) {
      const char* format = record.buffType == MissionInfo::BUFF_TYPE_TOTAL_CLICK
                               ? "₩{0:N0} ( <color=#F3C720>{1:#,##0}% <color=#FFFFFF>버프 )"
                               : "₩{0:N0} ( <color=#B9F673>{1:#,##0}% <color=#FFFFFF>버프 )";
      descLabel->SetText(Format(format, {Utils::GetKoreanCount(record.costMoney), record.buff}));
    }
  }

  if (gemCostLabel) {
    // With 5000 won, 3 gems and a buff of 20, this label reads "x3" and the buff stands beside the
    // won price. With 0 won it reads "x3 ( 20% 버프 )", colour tags aside.
    const bool hasPrice = record.costGem > 0;
    SetShown(gemCostLabel, hasPrice);
    if (gemIcon) gemIcon->SetActive(hasPrice);
    // After the gem icon: on top of a won price just the count, alone the count and the buff.
    if (hasPrice && record.costMoney > 0) {
      gemCostLabel->SetText(Format("x{0:#,##0}", {record.costGem}));
    } else if (hasPrice) {
      gemCostLabel->SetText(
          Format("x{0:#,##0} ( <color=#B9F673>{1:#,##0}% <color=#FFFFFF>버프 )", {record.costGem, record.buff}));
    }
  }

  RefreshButton(record);

  if (detailLabel && gameController) {
    std::string detail = gameController->GetShopDetailMessage(record);
    if (!detail.empty()) {
      // For this buff type alone the message serves as a format string and receives the level;
      // other messages are shown as they come.
      if (record.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID) {
        detail = Format(detail, {GameConst::EMPLOY_REQ_LEVEL});
      }
      detailLabel->SetText(detail);
    }
  }
}

void ShopBox::RefreshButton(const MissionInfo& record) {
  // Without a controller nothing counts as payable, so an unbought line gets the Short look.
  const bool canPay = gameController && Affordability::ShopItem(*gameController, record);
  using Offer = BuyButtonLook::Offer;
  look_.Apply(buyButton, buttonController, record.isClear ? Offer::None : canPay ? Offer::Ready : Offer::Short);

  std::string estimate;
  // TimeToAfford is given the won price only, so a line that also lacks gems shows no estimate:
  // with 2 gems against a cost of 3 the text stays empty and the label is hidden.
  const bool shortOfWonOnly = !record.isClear && !canPay && gameController &&
                              gameController->gemCount >= record.costGem;
  if (shortOfWonOnly && gameController->gameUIController) {
    estimate = gameController->gameUIController->TimeToAfford(record.costMoney);
  }
  if (estimateLabel) {
    estimateLabel->SetText(estimate);
    estimateLabel->GetNode()->SetActive(!estimate.empty());
  }
}

void ShopBox::ResolveParts() {
  // Runs once per line; a second pass would add the click binding again.
  if (resolved_) return;
  resolved_ = true;
  const Node& owner = *GetNode();
  ResolvePart(itemImage, imageLink_, owner);
  ResolvePart(titleLabel, titleLink_, owner);
  ResolvePart(descLabel, descLink_, owner);
  ResolvePart(gemCostLabel, gemCostLink_, owner);
  ResolvePart(detailLabel, detailLink_, owner);
  ResolvePart(buyButton, buttonLink_, owner);
  ResolvePart(estimateLabel, estimateLink_, owner);
  if (gemIconLink_.IsSet()) gemIcon = gemIconLink_.Resolve(owner);
  if (buyButton) {
    // A button found through its link brings its own controller. One set in code survives only if
    // the button was set in code too.
    if (buttonLink_.IsSet() || !buttonController) buttonController = buyButton->GetNode()->GetComponent<ButtonController>();
    if (buttonController && !buttonController->button) buttonController->button = buyButton;
    buyButton->onClick.Add(Delegate<>::Bind<&ShopBox::OnBuyButtonClick>(this));
  }
}

void ShopBox::Configure(const LayoutContext& layout) {
  const Node& owner = layout.Owner();
  titleLink_ = NodeLink::Of(owner, layout.ComponentRef<Label>("titleLabel").GetNode());
  const auto optional = [&](const char* key) { return NodeLink::Of(owner, layout.OptionalNodeRef(key)); };
  imageLink_ = optional("itemImage");
  descLink_ = optional("descLabel");
  gemCostLink_ = optional("gemCostLabel");
  detailLink_ = optional("detailLabel");
  buttonLink_ = optional("buyButton");
  estimateLink_ = optional("estimateLabel");
  gemIconLink_ = optional("gemIcon");
}

void ShopBox::Awake() { ResolveParts(); }

std::unique_ptr<Component> ShopBox::Clone() const {
  // The record, the controller, the OnBuyClick listeners and resolved_ stay behind, so a copy
  // finds its own parts and needs its own Init, Refresh and listener.
  auto copy = std::make_unique<ShopBox>();
  copy->imageLink_ = imageLink_;
  copy->titleLink_ = titleLink_;
  copy->descLink_ = descLink_;
  copy->gemCostLink_ = gemCostLink_;
  copy->detailLink_ = detailLink_;
  copy->buttonLink_ = buttonLink_;
  copy->estimateLink_ = estimateLink_;
  copy->gemIconLink_ = gemIconLink_;
  return copy;
}

}  // namespace stall
