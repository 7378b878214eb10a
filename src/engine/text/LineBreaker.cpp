#include "engine/text/LineBreaker.h"

#include <algorithm>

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
  LineFiller(const std::vector<TextRun>& runs, float width, bool wrap, TextMeasure& measure, TextLayout& out)
      : runs_(runs), width_(width), wrapping_(wrap && width > 0.0f), measure_(measure), out_(out) {}

  void Fill(const TextRun& run, int index);

 private:
  TextLine& Line() { return out_.lines.back(); }
  bool LineEmpty() { return Line().firstPiece == Line().endPiece; }
  void NewLine();
  // A new line because the next run's first word does not fit: the word it continues (the
  // line's text after its last blank, in earlier runs) goes down with it, as no blank stands
  // between them; the line keeps no blank at its end.
  void BreakBeforeWord();
  void TrimTrailingBlanks(TextLine& line);
  // Something but blanks stands on the line before its last word.
  bool HoldsTextBeforeWord();
  float Measure(const TextPiece& piece) {
    const TextRun& run = runs_[static_cast<std::size_t>(piece.run)];
    return measure_.Width(run, std::string_view(run.text).substr(piece.begin, piece.end - piece.begin));
  }
  void Place(int run, std::size_t begin, std::size_t end, float width);
  // The last blank at or after begin such that the text from begin up to it fits the line (its
  // width in *fitting), or kNone.
  std::size_t LastFittingBlank(const TextRun& run, std::size_t begin, float* fitting);
  // The end of the longest run of whole code points from begin that fits an empty line: at least one.
  std::size_t LastFittingCodePoint(const TextRun& run, std::size_t begin, float* fitting);

  const std::vector<TextRun>& runs_;
  float width_;
  bool wrapping_;
  TextMeasure& measure_;
  TextLayout& out_;
  // Where the line's last word begins: a piece, and the byte in it (its begin: the whole piece);
  // only after a blank on this line (a line that is one word has no place to break).
  bool lineHasBlank_ = false;
  std::size_t wordPiece_ = 0;
  std::size_t wordByte_ = 0;
};

void LineFiller::NewLine() {
  const auto at = static_cast<std::uint32_t>(out_.pieces.size());
  out_.lines.push_back({at, at, 0.0f, -1});
  lineHasBlank_ = false;
}

void LineFiller::Place(int run, std::size_t begin, std::size_t end, float width) {
  TextLine& line = Line();
  out_.pieces.push_back({run, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), line.width, width});
  ++line.endPiece;
  line.width += width;
  const std::string_view text = runs_[static_cast<std::size_t>(run)].text;
  const std::size_t blank = text.substr(0, end).rfind(' ');
  if (blank == kNone || blank < begin) return;
  lineHasBlank_ = true;
  wordPiece_ = out_.pieces.size() - (blank + 1 < end ? 1 : 0);
  wordByte_ = blank + 1 < end ? blank + 1 : 0;
}

void LineFiller::TrimTrailingBlanks(TextLine& line) {
  while (line.endPiece > line.firstPiece) {
    TextPiece& last = out_.pieces[line.endPiece - 1];
    const std::string_view text = runs_[static_cast<std::size_t>(last.run)].text;
    std::uint32_t end = last.end;
    while (end > last.begin && text[end - 1] == ' ') --end;
    if (end == last.end) return;
    line.width -= last.width;
    if (end == last.begin) {
      out_.pieces.erase(out_.pieces.begin() + (line.endPiece - 1));
      --line.endPiece;
      continue;
    }
    last.end = end;
    last.width = Measure(last);
    line.width += last.width;
    return;
  }
}

bool LineFiller::HoldsTextBeforeWord() {
  for (std::size_t i = Line().firstPiece; i <= wordPiece_ && i < out_.pieces.size(); ++i) {
    const TextPiece& piece = out_.pieces[i];
    const std::string_view text = runs_[static_cast<std::size_t>(piece.run)].text;
    const std::size_t end = i == wordPiece_ ? std::max<std::size_t>(wordByte_, piece.begin) : piece.end;
    for (std::size_t b = piece.begin; b < end; ++b) {
      if (text[b] != ' ') return true;
    }
  }
  return false;
}

void LineFiller::BreakBeforeWord() {
  if (!lineHasBlank_ || wordPiece_ >= out_.pieces.size() || !HoldsTextBeforeWord()) {
    TrimTrailingBlanks(Line());
    NewLine();
    return;
  }
  std::size_t split = wordPiece_;
  TextPiece& first = out_.pieces[split];
  if (wordByte_ > first.begin) {
    TextPiece word = first;
    word.begin = static_cast<std::uint32_t>(wordByte_);
    word.width = Measure(word);
    first.end = word.begin;
    first.width = Measure(first);
    out_.pieces.insert(out_.pieces.begin() + static_cast<std::ptrdiff_t>(split) + 1, word);
    ++split;
  }
  TextLine& line = Line();
  line.endPiece = static_cast<std::uint32_t>(split);
  line.width = 0.0f;
  for (std::uint32_t i = line.firstPiece; i < line.endPiece; ++i) line.width += out_.pieces[i].width;
  TrimTrailingBlanks(line);
  const std::uint32_t moved = line.endPiece;
  NewLine();
  TextLine& next = Line();
  next.firstPiece = moved;
  next.endPiece = static_cast<std::uint32_t>(out_.pieces.size());
  for (std::uint32_t i = next.firstPiece; i < next.endPiece; ++i) {
    out_.pieces[i].x = next.width;
    next.width += out_.pieces[i].width;
  }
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
      BreakBeforeWord();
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
  LineFiller filler(runs, width, wrap, measure, out);
  for (std::size_t i = 0; i < runs.size(); ++i) filler.Fill(runs[i], static_cast<int>(i));
}

}  // namespace stall
