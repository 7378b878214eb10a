// A 0..1 bar: a background and a fill from the left. Display only.
// The fill always spans exactly its share of the track: a fill picture is stretched along it as a
// nine-slice, so its rounded ends keep their shape at any length.
#pragma once

#include <string>

#include "engine/widgets/Drawable.h"

namespace stall {

class Slider : public Drawable {
 public:
  Color backColor{0.15f, 0.12f, 0.2f, 0.8f};
  Color fillColor{1.0f, 0.75f, 0.25f, 1.0f};
  std::string fillSprite;
  // Nine-slice inset of the fill picture in sprite units; 0 takes half the track's height.
  float fillBorder = 0.0f;

  float Value() const { return value_; }
  // Clamped to 0..1.
  void SetValue(float value);

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
  void Draw(Renderer& renderer, const DrawContext& context) const override;

 private:
  float value_ = 0.0f;
};

}  // namespace stall
