// Which nine-slice panel sizes have held: a panel that keeps its size is put together once and then
// copied in one piece; one that changes size every frame (a tween) is drawn band by band instead.
// The same rule on every backend; knows no drawing API.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace stall {

class PanelSightings {
 public:
  // Notes the panel named key drawn in frame; true when it was drawn at that size the frame before.
  bool Steady(std::uint64_t key, std::uint64_t frame);
  // Forgets sizes not drawn for a long while.
  void Trim(std::uint64_t frame);
  void Clear() { seen_.clear(); }

 private:
  std::unordered_map<std::uint64_t, std::uint64_t> seen_;  // a panel size, and the last frame it was drawn
};

}  // namespace stall
