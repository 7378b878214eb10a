// One box of the level-up window: title, progress bar, what the next level gives, its price and
// the upgrade button. Display only; the window fills it.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class Button;
class ButtonController;
class Label;
class Slider;

class LevelupBox : public Component, public Configurable {
 public:
  Label* titleLabel = nullptr;
  Slider* slider = nullptr;
  Label* descLabel = nullptr;
  Label* costLabel = nullptr;
  Button* upgradeButton = nullptr;
  ButtonController* buttonController = nullptr;

  // Writes every text and the bar; the button is enabled or greyed.
  void Show(std::string_view title, float progress, std::string_view desc, std::string_view cost, bool canUpgrade);
  void SetVisible(bool visible);

  // Keys: titleLabel, slider, descLabel, costLabel, upgradeButton, buttonController (the one on
  // upgradeButton's node when absent).
  void Configure(const LayoutContext& layout) override;
};

}  // namespace stall
