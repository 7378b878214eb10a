// What changed in the running game, for whatever shows it: core says what changed once the change
// is saved, and the HUD, the windows and the stage's controllers that listen refresh themselves.
// Core never asks a window to refresh; a listener subscribes in its Init, for the scene's life.
#pragma once

#include <cstdint>

namespace stall {

enum class GameChange : std::uint32_t {
  None = 0,
  Money = 1u << 0,
  Gems = 1u << 1,
  Tickets = 1u << 2,
  Boosters = 1u << 3,
  Subscribers = 1u << 4,
  MainLevel = 1u << 5,
  GemLevel = 1u << 6,
  MukbangLevel = 1u << 7,
  // A mission was cleared: the next-stage button may show.
  Missions = 1u << 8,
  // A shop item was bought: the shop's list and the last stage's foods.
  ShopItems = 1u << 9,
  // The stage's employee was hired.
  Employee = 1u << 10,
  // A buff employee was hired or raised.
  BuffEmployees = 1u << 11,
  // The last stage became the total-bunsik shop.
  TotalBunsik = 1u << 12,
  // The save was read again: everything.
  All = ~0u,
};

constexpr GameChange operator|(GameChange a, GameChange b) {
  return static_cast<GameChange>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

// Whether the set of changes holds any of what.
constexpr bool Has(GameChange changes, GameChange what) {
  return (static_cast<std::uint32_t>(changes) & static_cast<std::uint32_t>(what)) != 0;
}

}  // namespace stall
