// A rich-text label. The text is parsed into runs only when it changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/widgets/Drawable.h"

namespace stall {

class Label : public Drawable {
 public:
  Color color;
  float fontSize = 36.0f;  // reference pixels
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  bool wrap = true;

  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }
  // Text without tags, as a player would read it.
  std::string PlainText() const { return StripRichText(text_); }
  const std::vector<TextRun>& Runs() const { return runs_; }

  std::unique_ptr<Component> Clone() const override { return std::make_unique<Label>(*this); }
  void Draw(Renderer& renderer, const DrawContext& context) const override;

 private:
  std::string text_;
  std::vector<TextRun> runs_;
  Color parsedColor_;
};

}  // namespace stall
