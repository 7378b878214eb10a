// Makes the user interface follow the screen height on very wide screens and its width otherwise,
// through the CanvasScaler on its own node, again whenever the screen changes shape (a resized
// window, a turned phone). Changes nothing else.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace stall {

class CanvasRatioEditor : public Component {
 public:
  // Screens at least this much wider than high match the height.
  static constexpr float HEIGHT_MATCH_RATIO = 1.8f;

  // 1.0 (match the height) for a screen ratio of 1.8 or more, else 0.0 (match the width).
  static float MatchFor(Vec2 screen);

  // Sets the scaler's match when the node is created.
  void Awake() override;
  // Sets it again when the screen has changed since. Runs before the canvas's children update, so
  // their fitters already see the new match.
  void Update(float frameDelta) override;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasRatioEditor>(); }

 private:
  void Match();

  Vec2 matchedScreen_;
};

}  // namespace stall
