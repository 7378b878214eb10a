// Rich text of labels: <color=#RRGGBB> (or #RRGGBBAA), <size=80%> (or <size=40>), their closing
// tags, and line breaks ("\n" characters, and the two characters '\' 'n' as tables write them).
// Parsed once into runs; backends measure and draw runs. Unknown tags are kept as literal text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace stall {

struct TextRun {
  std::string text;       // no line breaks inside a run
  Color color;            // the label's colour unless a colour tag is open
  bool hasColor = false;  // a colour tag set this run's colour
  float sizeScale = 1.0f; // relative to the label's font size (<size=80%> gives 0.8)
  float sizeAbsolute = 0.0f;  // > 0 for <size=40>: that many reference pixels
  bool lineBreakAfter = false;
};

// Splits rich text into runs. Never throws: malformed tags stay as text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor = {});

// The text without tags, line breaks as '\n' (for measuring, inspecting and tests).
std::string StripRichText(std::string_view text);

}  // namespace stall
