/*
 * Finger queries read only the tracked finger states, so a pushed event alone changes nothing.
 */
#include "engine/Input.h"

namespace stall {

bool Input::AnyFingerDown() const { return !fingers_.empty(); }

bool Input::IsFingerDown(int fingerId) const {
  for (const auto& f : fingers_) {
    if (f.fingerId == fingerId) return true;
  }
  return false;
}

}  // namespace stall
