// Where rich text's lines break, the same on every backend: lines are filled greedily and broken at
// blanks; a word wider than a whole line is broken after the last code point that still fits, so no
// text is lost or runs out of its box. Knows no font: the backend measures text with its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/RichText.h"

namespace stall {

// The width a backend's font gives a piece of a run's text, in the units of the line's width.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual float Width(const TextRun& run, std::string_view text) = 0;
};

// Part of one run on one line: bytes [begin, end) of the run's text, x from the line's start.
struct TextPiece {
  int run = 0;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  float x = 0.0f;
  float width = 0.0f;
};

// Pieces [firstPiece, endPiece) of TextLayout::pieces. A line without pieces takes its height from
// emptyRun, the first run that ended on it (-1: none did, and it has no height).
struct TextLine {
  std::uint32_t firstPiece = 0;
  std::uint32_t endPiece = 0;
  float width = 0.0f;
  int emptyRun = -1;
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  std::vector<TextLine> lines;  // at least one
};

class LineBreaker {
 public:
  // Lays runs out into out (its storage is reused). With wrap and width > 0 no line is wider than
  // width, but a line of one code point that alone is wider; otherwise lines end only at line breaks.
  static void Break(const std::vector<TextRun>& runs, float width, bool wrap, TextMeasure& measure, TextLayout& out);
};

}  // namespace stall
