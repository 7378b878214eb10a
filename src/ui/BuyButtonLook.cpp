#include "ui/BuyButtonLook.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ButtonController.h"

namespace stall {

void BuyButtonLook::Apply(Button* button, ButtonController* controller, Offer offer) {
  if (!button) return;
  Image* image = button->GetNode()->GetComponent<Image>();
  if (image && !remembered_) {
    readySprite_ = image->sprite;
    remembered_ = true;
  }
  if (image) image->sprite = offer == Offer::Short ? std::string(kShortSprite) : readySprite_;
  // A button asked before its node has woken has no button of its own yet.
  if (controller && !controller->button) controller->button = button;
  if (controller && offer == Offer::None) {
    controller->DisableButton();
  } else if (controller) {
    controller->EnableButton();
  }
  button->interactable = offer != Offer::None;
}

}  // namespace stall
