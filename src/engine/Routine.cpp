/*
 * Frees a coroutine frame once: moving empties the source, so one Routine destroys it.
 */
#include "engine/Routine.h"

namespace stall {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace stall
