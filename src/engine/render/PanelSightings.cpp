/*
 * Steady compares and then overwrites one last-drawn frame per key; Trim drops the stale ones.
 */
#include "engine/render/PanelSightings.h"

#include <iterator>

#include "engine/render/CacheRules.h"

namespace stall {

bool PanelSightings::Steady(std::uint64_t key, std::uint64_t frame) {
  auto [seen, firstSight] = seen_.try_emplace(key, frame);
  // A key last drawn in frame 7 is steady in 8, not in 9.
  const bool steady = !firstSight && seen->second + 1 == frame;
  seen->second = frame;
  return steady;
}

void PanelSightings::Trim(std::uint64_t frame) {
  for (auto it = seen_.begin(); it != seen_.end();) {
    // erase returns the next entry, so the loop never steps from a removed one.
    it = CacheRules::NoteExpired(it->second, frame) ? seen_.erase(it) : std::next(it);
  }
}

}  // namespace stall
