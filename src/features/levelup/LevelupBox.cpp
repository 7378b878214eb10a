/*
 * Writes one upgrade offer into its labels, bar and button. Show comes first and settles the look;
 * for a level short of money the caller can then supply the waiting time through ShowEstimate.
 */
#include "features/levelup/LevelupBox.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/ButtonController.h"

namespace stall {

void LevelupBox::Show(std::string_view title, float progress, std::string_view desc, std::string_view cost,
                      Offer offer) {
  if (titleLabel) titleLabel->SetText(title);
  if (slider) slider->SetValue(progress);
  if (descLabel) descLabel->SetText(desc);
  if (costLabel) costLabel->SetText(cost);
  look_.Apply(upgradeButton, buttonController, offer);
  // Ready and None clear an old waiting time. Short leaves the label as it was, for the caller to
  // replace.
  if (offer != Offer::Short) ShowEstimate({});
}

void LevelupBox::ShowEstimate(std::string_view words) {
  if (!estimateLabel) return;
  estimateLabel->SetText(words);
  estimateLabel->GetNode()->SetActive(!words.empty());
}

void LevelupBox::SetVisible(bool visible) { GetNode()->SetActive(visible); }

void LevelupBox::Configure(const LayoutContext& layout) {
  titleLabel = &layout.ComponentRef<Label>("titleLabel");
  slider = &layout.ComponentRef<Slider>("slider");
  descLabel = &layout.ComponentRef<Label>("descLabel");
  costLabel = &layout.ComponentRef<Label>("costLabel");
  upgradeButton = &layout.ComponentRef<Button>("upgradeButton");
  estimateLabel = layout.Has("estimateLabel") ? &layout.ComponentRef<Label>("estimateLabel") : nullptr;
  // The fallback reads upgradeButton, so that must be assigned first. The result is null when its
  // node has no controller.
  buttonController = layout.Has("buttonController") ? &layout.ComponentRef<ButtonController>("buttonController")
                                                    : upgradeButton->GetNode()->GetComponent<ButtonController>();
}

}  // namespace stall
