// The advert stand-in's own screen: a sponsor break drawn over the game with its seconds left and a
// close button, and the advert button's label telling when the next break may start.
// Must not pay or decide anything: the stand-in service ends the break and AdsController reports it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class AdsController;
class Label;
class Node;

class SponsorBreak : public Component, public Configurable, public ActionSource {
 public:
  // How often the advert button's wait is read again: the label counts whole seconds.
  static constexpr float BUTTON_REFRESH_SECONDS = 0.25f;

  AdsController* adsController = nullptr;
  Node* panel = nullptr;
  Label* secondsLabel = nullptr;
  Label* adButtonLabel = nullptr;

  // The panel shows while the stand-in plays a break, with the seconds left on it.
  void Update(float frameDelta) override;
  // Ends the break on screen: skipped before its time is up.
  void OnCloseClick();
  // The advert button's label: its own text when an advert may start, else the wait ("4:05") or
  // that today's are all watched.
  void RefreshAdButton();

  // Keys: adsController, panel, secondsLabel, adButtonLabel (optional).
  void Configure(const LayoutContext& layout) override;
  // "OnCloseClick"; node panel.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  std::string readyText_;
  std::int64_t shownSeconds_ = -1;
  std::int64_t shownWait_ = 0;
  float sinceButtonRefresh_ = BUTTON_REFRESH_SECONDS;
};

}  // namespace stall
