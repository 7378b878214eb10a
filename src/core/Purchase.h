// One paid change of the game, as GameController::Buy carries it out: the price, what the player
// is told when short, what the change does, and what shows afterwards. A description only: it
// holds no state of the game and never writes the save itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/GameChange.h"
#include "data/MissionInfo.h"

namespace stall {

struct Purchase {
  // The price. Each part is checked; a part of 0 is neither paid nor saved.
  std::int64_t money = 0;
  std::int64_t gems = 0;
  std::int32_t tickets = 0;
  // The message id shown when short of that part (tickets are asked first, then money, then
  // gems); empty when the refusal is silent.
  std::string_view shortOfTickets;
  std::string_view shortOfMoney;
  std::string_view shortOfGems;
  // Asked once the price is met, before anything is paid: may explain itself and refuse.
  std::function<bool()> allowed;
  // What the purchase changes and saves, inside the purchase's one store transaction.
  std::function<void()> apply;
  // A mission the purchase itself completes (a shop item, a hire); those that follow from the
  // new levels and counts are found by the purchase.
  MissionInfo* clears = nullptr;
  // What the change changes, told to the listeners once saved (with the price's parts and, when
  // a mission clears, the gems and missions).
  GameChange changes = GameChange::None;
  // What else follows once it is saved and told (a window closing, an animation).
  std::function<void()> shown;
  // The buy sound at the end.
  bool sound = true;
};

}  // namespace stall
