/*
 * Drains the page's pointer events in batches through one reused buffer and pushes each into the
 * engine's queue; an event is four floats: finger id, phase, x and y.
 */
#include "platform/web/WebInput.h"

extern "C" {
void stall_input_attach();
int stall_input_take(float* buffer, int capacity, float width, float height);
}

namespace stall {

WebInput::WebInput() { stall_input_attach(); }

void WebInput::PumpInto(Input& input, Vec2 canvasSize) {
  constexpr int kCapacity = static_cast<int>(std::tuple_size_v<decltype(buffer_)> / 4);
  for (;;) {
    const int count = stall_input_take(buffer_.data(), kCapacity, canvasSize.x, canvasSize.y);
    for (int i = 0; i < count; ++i) {
      const float* e = &buffer_[static_cast<std::size_t>(i) * 4];
      const int phase = static_cast<int>(e[1]);
      PointerEvent event;
      event.fingerId = static_cast<int>(e[0]);
      event.phase = phase == 0 ? PointerPhase::Down : (phase == 1 ? PointerPhase::Move : PointerPhase::Up);
      event.screen = {e[2], e[3]};
      input.Push(event);
    }
    // A full batch of 64 may have left events waiting, so only a shorter one ends the loop.
    if (count < kCapacity) return;
  }
}

}  // namespace stall
