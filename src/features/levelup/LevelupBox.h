// One box of the level-up window: title, progress bar, what the next level gives, its price, the
// upgrade button (bright when it can be paid, dimmed but pressable when not) and how long until it
// can be. Display only; the window fills it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "ui/BuyButtonLook.h"

namespace stall {

class Button;
class ButtonController;
class Label;
class Slider;

class LevelupBox : public Component, public Configurable {
 public:
  // What the button offers: nothing more (the top level), a level short of money, or one to buy now.
  using Offer = BuyButtonLook::Offer;

  Label* titleLabel = nullptr;
  Slider* slider = nullptr;
  Label* descLabel = nullptr;
  Label* costLabel = nullptr;
  Label* estimateLabel = nullptr;  // optional
  Button* upgradeButton = nullptr;
  ButtonController* buttonController = nullptr;

  // Writes every text and the bar and gives the button the look of its offer.
  void Show(std::string_view title, float progress, std::string_view desc, std::string_view cost, Offer offer);
  // The time-to-afford words under the bar; empty hides them.
  void ShowEstimate(std::string_view words);
  void SetVisible(bool visible);

  // Keys: titleLabel, slider, descLabel, costLabel, upgradeButton, buttonController (the one on
  // upgradeButton's node when absent), estimateLabel (optional).
  void Configure(const LayoutContext& layout) override;

 private:
  BuyButtonLook look_;
};

}  // namespace stall
