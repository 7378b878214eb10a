// A 0..1 bar: a background and a fill from the left. Display only.
#pragma once

#include <string>

#include "engine/widgets/Drawable.h"

namespace stall {

class Slider : public Drawable {
 public:
  Color backColor{0.15f, 0.12f, 0.2f, 0.8f};
  Color fillColor{1.0f, 0.75f, 0.25f, 1.0f};
  std::string fillSprite;

  float Value() const { return value_; }
  // Clamped to 0..1.
  void SetValue(float value);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
  void Draw(Renderer& renderer, const DrawContext& context) const override;

 private:
  float value_ = 0.0f;
};

}  // namespace stall
