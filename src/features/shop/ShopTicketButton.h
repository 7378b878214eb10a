// A ticket button of the shop: buys its fixed number of streaming tickets through GameController,
// which checks the gems and refuses itself. Must not change a counter.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class Button;
class GameController;

class ShopTicketButton : public Component, public Configurable {
 public:
  // Tickets bought per press (layout "ticket").
  std::int32_t ticket = 1;
  Button* button = nullptr;
  GameController* gameController = nullptr;

  // Stores the game the presses go to.
  void Init(GameController* gameController);
  // GameController.OnShopTicketBuyClick(ticket); nothing before Init.
  void OnClick();

  // Keys: ticket (at least 1), button (the Button on this node when absent).
  void Configure(const LayoutContext& layout) override;
};

}  // namespace stall
