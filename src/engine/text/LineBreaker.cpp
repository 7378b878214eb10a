#include "engine/text/LineBreaker.h"

namespace stall {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// Bytes of the UTF-8 code point at text[at]; a stray byte counts as one, a cut-off one as what is left.
std::size_t CodePointLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  std::size_t end = at + 1;
  while (end < text.size() && end < at + length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// Fills the lines of one layout, run after run.
class LineFiller {
 public:
  LineFiller(float width, bool wrap, TextMeasure& measure, TextLayout& out)
      : width_(width), wrapping_(wrap && width > 0.0f), measure_(measure), out_(out) {}

  void Fill(const TextRun& run, int index);

 private:
  TextLine& Line() { return out_.lines.back(); }
  bool LineEmpty() { return Line().firstPiece == Line().endPiece; }
  void NewLine();
  void Place(int run, std::size_t begin, std::size_t end, float width);
  // The last blank at or after begin such that the text from begin up to it fits the line (its
  // width in *fitting), or kNone.
  std::size_t LastFittingBlank(const TextRun& run, std::size_t begin, float* fitting);
  // The end of the longest run of whole code points from begin that fits an empty line: at least one.
  std::size_t LastFittingCodePoint(const TextRun& run, std::size_t begin, float* fitting);

  float width_;
  bool wrapping_;
  TextMeasure& measure_;
  TextLayout& out_;
};

void LineFiller::NewLine() {
  const auto at = static_cast<std::uint32_t>(out_.pieces.size());
  out_.lines.push_back({at, at, 0.0f, -1});
}

void LineFiller::Place(int run, std::size_t begin, std::size_t end, float width) {
  TextLine& line = Line();
  out_.pieces.push_back({run, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), line.width, width});
  ++line.endPiece;
  line.width += width;
}

std::size_t LineFiller::LastFittingBlank(const TextRun& run, std::size_t begin, float* fitting) {
  const std::string_view text = run.text;
  std::size_t cut = kNone;
  for (std::size_t i = text.find(' ', begin); i != kNone; i = text.find(' ', i + 1)) {
    const float w = i == begin ? 0.0f : measure_.Width(run, text.substr(begin, i - begin));
    if (Line().width + w > width_) break;
    cut = i;
    *fitting = w;
  }
  return cut;
}

std::size_t LineFiller::LastFittingCodePoint(const TextRun& run, std::size_t begin, float* fitting) {
  const std::string_view text = run.text;
  std::size_t end = begin + CodePointLength(text, begin);
  *fitting = measure_.Width(run, text.substr(begin, end - begin));
  while (end < text.size() && text[end] != ' ') {
    const std::size_t next = end + CodePointLength(text, end);
    const float w = measure_.Width(run, text.substr(begin, next - begin));
    if (w > width_) break;
    end = next;
    *fitting = w;
  }
  return end;
}

void LineFiller::Fill(const TextRun& run, int index) {
  const std::string_view text = run.text;
  std::size_t at = 0;
  while (at < text.size()) {
    const float rest = measure_.Width(run, text.substr(at));
    if (!wrapping_ || Line().width + rest <= width_) {
      Place(index, at, text.size(), rest);
      break;
    }
    float w = 0.0f;
    const std::size_t blank = LastFittingBlank(run, at, &w);
    if (blank != kNone && (blank > at || !LineEmpty())) {
      // The blank a line breaks at belongs to neither line.
      if (blank > at) Place(index, at, blank, w);
      at = blank + 1;
      if (at < text.size()) NewLine();
    } else if (blank != kNone) {
      ++at;  // nor does one that would start a line
    } else if (!LineEmpty()) {
      NewLine();
    } else {
      const std::size_t end = LastFittingCodePoint(run, at, &w);
      Place(index, at, end, w);
      at = end;
      if (at < text.size()) NewLine();
    }
  }
  if (LineEmpty() && Line().emptyRun < 0) Line().emptyRun = index;
  if (run.lineBreakAfter) NewLine();
}

}  // namespace

void LineBreaker::Break(const std::vector<TextRun>& runs, float width, bool wrap, TextMeasure& measure,
                        TextLayout& out) {
  out.pieces.clear();
  out.lines.clear();
  out.lines.push_back({});
  LineFiller filler(width, wrap, measure, out);
  for (std::size_t i = 0; i < runs.size(); ++i) filler.Fill(runs[i], static_cast<int>(i));
}

}  // namespace stall
