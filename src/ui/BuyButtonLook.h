// How a buy or upgrade button shows what it offers: its own picture to buy now, the grey picture
// (still pressable, its text still readable) when the money or gems fall short, dimmed and still
// when there is nothing left to buy. Changes only the button's picture and whether it reacts.
#pragma once

#include <string>
#include <string_view>

namespace stall {

class Button;
class ButtonController;

class BuyButtonLook {
 public:
  enum class Offer { None, Short, Ready };

  static constexpr std::string_view kShortSprite = "UI/button_disabled";

  // Sets the look for offer; the first call remembers the button's own picture.
  void Apply(Button* button, ButtonController* controller, Offer offer);

 private:
  std::string readySprite_;
  bool remembered_ = false;
};

}  // namespace stall
