/*
 * Passes each press to GameController with the ticket count read from the layout.
 */
#include "features/shop/ShopTicketButton.h"

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"

namespace stall {

void ShopTicketButton::Init(GameController* controller) { gameController = controller; }

void ShopTicketButton::OnClick() {
  if (gameController) gameController->OnShopTicketBuyClick(ticket);
}

void ShopTicketButton::Configure(const LayoutContext& layout) {
  ticket = layout.Int("ticket", 1);
  if (ticket < 1) layout.Fail("ticket", "must be at least 1");
  button = layout.OptionalComponentRef<Button>("button");
  if (!button) button = layout.Owner().GetComponent<Button>();
  if (!button) layout.Fail("button", "no Button on this node or at the given path");
  // Relies on Fail not returning when no button was found. Each run of Configure adds a binding,
  // so it should run once per button.
  button->onClick.Add(Delegate<>::Bind<&ShopTicketButton::OnClick>(this));
}

}  // namespace stall
