// One guest line of the invite window: picture, name, level and job, price and buff, the ticket
// price and the invite button; a guest more than one level above the highest invited shows locked.
// Display only: its button asks GameController, which checks the lock, the tickets and the money.
#pragma once

#include <memory>
#include <string>

#include "data/GuestInfo.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Button;
class GameController;
class Image;
class Label;
class Node;

class InviteBox : public Component, public Configurable {
 public:
  static constexpr std::string_view CHAR_IMAGE_FORMAT = "GuestIcons/window_guest_lv_{0:D2}";

  // Parts below the line (layout); any may be absent from a template.
  Image* guestImage = nullptr;
  Node* lockImage = nullptr;
  Node* noGuestImage = nullptr;
  Label* titleLabel = nullptr;
  Label* descLabel = nullptr;
  Node* ticketBox = nullptr;
  Label* ticketLabel = nullptr;
  Button* inviteButton = nullptr;

  GuestInfo guestInfo;
  GameController* gameController = nullptr;
  std::string charImageFormat{CHAR_IMAGE_FORMAT};

  // Stores both, then refreshes.
  void Init(GameController* gameController, const GuestInfo& guestInfo);
  // Fills the line for the guest and the current open level.
  void Refresh();
  // The invite button: GameController decides.
  void OnInviteButtonClick();
  // True when the guest cannot be invited yet.
  bool IsLocked() const;

  // Keys (all optional, below this node): guestImage, lockImage, noGuestImage, titleLabel, descLabel,
  // ticketBox, ticketLabel, inviteButton.
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  // A copy made under a hidden window has not woken; it finds its parts on first use.
  void ResolveParts();

  NodeLink guestImageLink_;
  NodeLink lockImageLink_;
  NodeLink noGuestImageLink_;
  NodeLink titleLink_;
  NodeLink descLink_;
  NodeLink ticketBoxLink_;
  NodeLink ticketLabelLink_;
  NodeLink buttonLink_;
  bool resolved_ = false;
};

}  // namespace stall
