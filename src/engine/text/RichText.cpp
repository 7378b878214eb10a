/*
 * Turns label markup into styled runs in one left-to-right pass. ParseRichText sends plain
 * stretches, line breaks and possible tags to a RunBuilder, which keeps one pending run and a
 * stack of open tags for colour and another for size. A style change or line break closes the
 * pending run, and the next one takes its style from the stack tops. A tag that fails to parse
 * changes no state, and its '<' becomes ordinary text. StripRichText runs the same parse and joins
 * the text, so both agree on what counts as a tag.
 */
#include "engine/text/RichText.h"

#include <cstdint>

namespace stall {
namespace {

// Longer than any tag we understand; bounds the look-ahead on text full of '<'.
constexpr std::size_t kMaxTagLength = 32;

// The defaults mean no size change. ParseSize sets one field and leaves the other at its default.
struct SizeTag {
  float scale = 1.0f;
  float absolute = 0.0f;
};

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// The usual rich-text names (HTML values: green is #008000).
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000}, {"white", 0xFFFFFF}, {"black", 0x000000},
    {"yellow", 0xFFFF00}, {"green", 0x008000}, {"blue", 0x0000FF},
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The value after "name=" when tag is that, with optional double quotes removed.
bool TagValue(std::string_view tag, std::string_view name, std::string_view& value) {
  // The length test refuses an empty value ("color=" is 6 characters, 5 + 1) and keeps the read of
  // tag[name.size()] in bounds.
  if (tag.size() <= name.size() + 1 || !EqualsIgnoreCase(tag.substr(0, name.size()), name) ||
      tag[name.size()] != '=') {
    return false;
  }
  value = tag.substr(name.size() + 1);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  // Quotes around nothing end here, so ParseColor and ParseSize may call front() and back() on the
  // value.
  return !value.empty();
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

float Channel(std::uint32_t bits, int shift) { return static_cast<float>((bits >> shift) & 0xFF) / 255.0f; }

bool ParseColor(std::string_view value, Color& color) {
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoreCase(value, named.name)) {
      color = {Channel(named.rgb, 16), Channel(named.rgb, 8), Channel(named.rgb, 0), 1.0f};
      return true;
    }
  }
  // The lengths include the '#': six digits, or eight with alpha.
  if (value.front() != '#' || (value.size() != 7 && value.size() != 9)) return false;
  std::uint32_t bits = 0;
  for (const char c : value.substr(1)) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  // Opaque alpha is appended so both forms share one layout: "#FF8000" becomes 0xFF8000FF.
  if (value.size() == 7) bits = bits << 8 | 0xFF;
  color = {Channel(bits, 24), Channel(bits, 16), Channel(bits, 8), Channel(bits, 0)};
  return true;
}

// "80%" or "40" (decimals allowed); zero, signs and exponents are refused.
bool ParseSize(std::string_view value, SizeTag& size) {
  const bool percent = value.back() == '%';
  if (percent) value.remove_suffix(1);
  std::uint32_t mantissa = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (const char c : value) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    // A second point is refused here as a non-digit. Seven digits at most, leading zeros included,
    // keep mantissa within 32 bits.
    if (c < '0' || c > '9' || ++digits > 7) return false;
    mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
    if (point) ++decimals;
  }
  if (digits == 0 || mantissa == 0) return false;
  // "12.5%" gives mantissa 125 with one decimal, so 12.5 and a scale of 0.125; "40" gives scale 1
  // and absolute 40.
  double number = mantissa;
  for (int i = 0; i < decimals; ++i) number /= 10.0;
  size = percent ? SizeTag{static_cast<float>(number / 100.0), 0.0f} : SizeTag{1.0f, static_cast<float>(number)};
  return true;
}

// Between calls current_ carries the style of the stack tops, so text can be appended without
// looking at the stacks.
class RunBuilder {
 public:
  explicit RunBuilder(Color base) : base_(base) { current_.color = base; }

  void AppendText(std::string_view text) { current_.text.append(text); }

  // Pushes the run even when its text is empty, which is how blank lines survive. Open tags stay
  // open across the break.
  void Break() {
    current_.lineBreakAfter = true;
    runs_.push_back(std::move(current_));
    current_ = TextRun{};
    ApplyStyle();
  }

  // Applies the tag and returns true, or returns false when it is not one of ours.
  bool Tag(std::string_view tag) {
    std::string_view value;
    // Colours and sizes close independently, so in "<color=red><size=40>a</color>b" the b keeps
    // its size.
    if (EqualsIgnoreCase(tag, "/color")) return Pop(colors_);
    if (EqualsIgnoreCase(tag, "/size")) return Pop(sizes_);
    if (TagValue(tag, "color", value)) {
      Color color;
      if (!ParseColor(value, color)) return false;
      colors_.push_back(color);
      return Restyle();
    }
    if (TagValue(tag, "size", value)) {
      SizeTag size;
      if (!ParseSize(value, size)) return false;
      sizes_.push_back(size);
      return Restyle();
    }
    return false;
  }

  // Ends the builder's use, since the runs are moved out. Without pending text no run is added, so
  // a final line break leaves no empty run behind it.
  std::vector<TextRun> Finish() {
    if (!current_.text.empty()) runs_.push_back(std::move(current_));
    return std::move(runs_);
  }

 private:
  template <typename T>
  bool Pop(std::vector<T>& stack) {
    // A closing tag with nothing open is shown as written, like any other stray tag.
    if (stack.empty()) return false;
    stack.pop_back();
    return Restyle();
  }

  // Starts a new run when text is pending; otherwise the pending run takes the new style.
  bool Restyle() {
    // Adjacent tags such as "<color=red><size=40>" therefore make one run, not an empty one
    // between them.
    if (!current_.text.empty()) {
      runs_.push_back(std::move(current_));
      current_ = TextRun{};
    }
    ApplyStyle();
    return true;
  }

  void ApplyStyle() {
    current_.hasColor = !colors_.empty();
    current_.color = colors_.empty() ? base_ : colors_.back();
    // The innermost size replaces the outer one; nested percentages do not multiply.
    const SizeTag size = sizes_.empty() ? SizeTag{} : sizes_.back();
    current_.sizeScale = size.scale;
    current_.sizeAbsolute = size.absolute;
  }

  Color base_;
  TextRun current_;
  std::vector<TextRun> runs_;
  std::vector<Color> colors_;
  std::vector<SizeTag> sizes_;
};

// Length of the tag at text[0] == '<' if it is one we apply, else 0.
std::size_t TryTag(RunBuilder& builder, std::string_view text) {
  // The '>' must fall within the first kMaxTagLength characters, counted from the '<'.
  const std::size_t close = text.substr(0, kMaxTagLength).find('>');
  if (close == std::string_view::npos) return 0;
  // For "<size=80%>" close is 9, the tag is the 8 characters between the brackets, and 10
  // characters are consumed.
  return builder.Tag(text.substr(1, close - 1)) ? close + 1 : 0;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
  RunBuilder builder(baseColor);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '\n' || (c == '\\' && next == 'n')) {
      builder.Break();
      i += c == '\n' ? 1 : 2;
    } else if (c == '\r' && next == '\n') {
      ++i;  // a table saved with CRLF line ends
    } else if (c == '<') {
      const std::size_t tag = TryTag(builder, text.substr(i));
      // A refused tag gives up just its '<'; scanning resumes right after it, so a real tag
      // further on is still found.
      builder.AppendText(tag > 0 ? std::string_view() : text.substr(i, 1));
      i += tag > 0 ? tag : 1;
    } else {
      // Searching from i + 1 guarantees progress: a lone '\r' or backslash that matched no case
      // above is kept as text.
      std::size_t end = text.find_first_of("\n\r\\<", i + 1);
      if (end == std::string_view::npos) end = text.size();
      builder.AppendText(text.substr(i, end - i));
      i = end;
    }
  }
  return builder.Finish();
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text)) {
    out += run.text;
    if (run.lineBreakAfter) out += '\n';
  }
  return out;
}

}  // namespace stall
