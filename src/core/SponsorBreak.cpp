/*
 * Mirrors the advert service on screen by polling it in Update: the panel follows whether a break
 * is showing, and the button label follows the wait reported by AdsController. The last values
 * shown are remembered, so labels are rewritten only when their text would change.
 */
#include "core/SponsorBreak.h"

#include <cmath>

#include "core/AdsController.h"
#include "engine/LocalAdvertService.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"

namespace stall {

namespace {

constexpr const char* kNotTodayText = "내일 또";

}  // namespace

void SponsorBreak::Update(float frameDelta) {
  LocalAdvertService* breaks = adsController ? adsController->SponsorBreaks() : nullptr;
  // A missing controller or service counts as no break, which also hides a panel left open.
  const bool showing = breaks != nullptr && breaks->IsBreakShowing();
  if (panel && panel->IsActiveSelf() != showing) {
    panel->SetActive(showing);
    // No countdown value is -1, so the first one of the next break is written even if it equals
    // the last one shown.
    shownSeconds_ = -1;
    // A break that just ended starts the cool-down: the button says so at once.
    sinceButtonRefresh_ = BUTTON_REFRESH_SECONDS;
  }
  if (showing && secondsLabel) {
    // Rounded up: 4.2 s left shows 5, and 0 appears only when the time is used up.
    const auto seconds = static_cast<std::int64_t>(std::ceil(breaks->BreakSecondsLeft()));
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      secondsLabel->SetText(Format("{0}", {seconds}));
    }
  }
  sinceButtonRefresh_ += frameDelta;
  if (sinceButtonRefresh_ >= BUTTON_REFRESH_SECONDS) {
    sinceButtonRefresh_ = 0.0f;
    RefreshAdButton();
  }
}

void SponsorBreak::OnCloseClick() {
  LocalAdvertService* breaks = adsController ? adsController->SponsorBreaks() : nullptr;
  if (breaks) breaks->CloseBreak();
  if (panel) panel->Hide();
}

void SponsorBreak::RefreshAdButton() {
  if (!adButtonLabel || !adsController) return;
  const std::int64_t wait = adsController->SecondsUntilReady();
  // shownWait_ starts at 0, matching the label's own text, so an advert that is ready from the
  // outset needs no write.
  if (wait == shownWait_) return;
  shownWait_ = wait;
  if (wait == 0) {
    adButtonLabel->SetText(readyText_);
  } else if (wait == LocalAdvertService::NOT_TODAY) {
    adButtonLabel->SetText(kNotTodayText);
  } else {
    adButtonLabel->SetText(AdsController::WaitText(wait));
  }
}

void SponsorBreak::Configure(const LayoutContext& layout) {
  adsController = &layout.ComponentRef<AdsController>("adsController");
  panel = &layout.NodeRef("panel");
  secondsLabel = &layout.ComponentRef<Label>("secondsLabel");
  adButtonLabel = layout.OptionalComponentRef<Label>("adButtonLabel");
  // Taken before any wait text replaces it; RefreshAdButton puts it back when the wait reaches 0.
  if (adButtonLabel) readyText_ = adButtonLabel->Text();
}

void SponsorBreak::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OnCloseClick", [this](const ActionArgs&) { OnCloseClick(); });
  if (panel) registry.RegisterNode(prefix + "panel", panel);
}

}  // namespace stall
