// Touches as a queue of per-frame transitions: two taps between two frames are two taps.
// Backends push raw pointer events at any time; the engine turns them into this frame's finger
// events, with world positions and whether a user-interface element was hit.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace stall {

class Node;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  int fingerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 screen;  // pixels, y from the top
};

struct FingerEvent {
  int fingerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vec2 screen;
  Vec2 world;
  bool overUI = false;  // a user-interface element that takes touches is under the finger
  bool tapped = false;  // an Up that ends a short press that hardly moved
  Node* uiTarget = nullptr;  // the topmost element hit, valid for this frame
};

class Input {
 public:
  static constexpr float kTapMaxSeconds = 0.5f;
  static constexpr float kTapMaxPixels = 40.0f;

  void Push(const PointerEvent& event) { pending_.push_back(event); }
  const std::vector<FingerEvent>& Events() const { return events_; }
  bool AnyFingerDown() const;
  bool IsFingerDown(int fingerId) const;

  // Engine side: the events waiting to be turned into this frame's finger events.
  std::vector<PointerEvent>& Pending() { return pending_; }
  std::vector<FingerEvent>& MutableEvents() { return events_; }

  struct FingerState {
    int fingerId = 0;
    double downTime = 0.0;
    Vec2 downScreen;
    Node* pressedButton = nullptr;
  };
  std::vector<FingerState>& Fingers() { return fingers_; }

 private:
  std::vector<PointerEvent> pending_;
  std::vector<FingerEvent> events_;
  std::vector<FingerState> fingers_;
};

}  // namespace stall
