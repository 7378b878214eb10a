#include "engine/text/CustomFormat.h"

#include <algorithm>
#include <climits>

namespace stall::text_detail {
namespace {

// U+2030 in UTF-8: like "%", but scales by 1000.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// What one section of a pattern asks for, counted in digit placeholders.
struct Layout {
  int digitCount = 0;         // all placeholders
  int decimalPos = -1;        // placeholders before the decimal point
  int firstZero = INT_MAX;    // index of the first '0'
  int lastZero = 0;           // placeholders up to and including the last '0'
  bool grouped = false;
  int scaleAdjust = 0;        // powers of ten: +2 per '%', +3 per per-mille sign, -3 per scaling ','
  bool exponent = false;
};

// Index just past a quoted literal starting at i (or the end when it is not closed).
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
  const std::size_t close = s.find(s[i], i + 1);
  return close == std::string_view::npos ? s.size() : close + 1;
}

// Section `which` (0 positive, 1 negative, 2 zero); a missing or empty one falls back to 0.
std::string_view Section(std::string_view pattern, int which, int& chosen) {
  std::size_t begin[3] = {0, 0, 0};
  std::size_t end[3] = {pattern.size(), 0, 0};
  int sections = 1;
  for (std::size_t i = 0; i < pattern.size() && sections <= 3;) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      i = SkipQuoted(pattern, i);
      continue;
    }
    if (c == '\\') {
      i += 2;
      continue;
    }
    if (c == ';') {
      end[sections - 1] = i;
      if (sections < 3) {
        begin[sections] = i + 1;
        end[sections] = pattern.size();
      }
      ++sections;
    }
    ++i;
  }
  chosen = (which < sections && which < 3 && end[which] > begin[which]) ? which : 0;
  return pattern.substr(begin[chosen], end[chosen] - begin[chosen]);
}

Layout Analyse(std::string_view section) {
  Layout layout;
  int thousandPos = -1;
  int thousandCount = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '#' || c == '0') {
      if (c == '0') {
        layout.firstZero = std::min(layout.firstZero, layout.digitCount);
        layout.lastZero = layout.digitCount + 1;
      }
      ++layout.digitCount;
    } else if (c == '.') {
      if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
    } else if (c == ',') {
      if (layout.digitCount > 0 && layout.decimalPos < 0) {
        if (thousandPos == layout.digitCount) {
          ++thousandCount;
          continue;
        }
        if (thousandPos >= 0) layout.grouped = true;
        thousandPos = layout.digitCount;
        thousandCount = 1;
      }
    } else if (c == '%') {
      layout.scaleAdjust += 2;
    } else if (section.substr(i, kPerMille.size()) == kPerMille) {
      layout.scaleAdjust += 3;
      i += kPerMille.size() - 1;
    } else if (c == '\'' || c == '"') {
      i = SkipQuoted(section, i) - 1;
    } else if (c == '\\') {
      ++i;
    } else if (c == 'E' || c == 'e') {
      const std::size_t next = (i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) ? i + 2 : i + 1;
      if (next < section.size() && section[next] == '0') layout.exponent = true;
    }
  }
  if (layout.decimalPos < 0) layout.decimalPos = layout.digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == layout.decimalPos) {
      layout.scaleAdjust -= 3 * thousandCount;
    } else {
      layout.grouped = true;
    }
  }
  // Beyond this every value is zero or absurdly long anyway; keeps the arithmetic small.
  layout.scaleAdjust = std::clamp(layout.scaleAdjust, -2000, 2000);
  return layout;
}

class Emitter {
 public:
  Emitter(std::string& out, const DecimalNumber& n, const Layout& layout) : out_(out), n_(n), layout_(layout) {
    integerLength_ = std::max(n.scale, 0);
    const int minInteger = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    totalInteger_ = std::max(integerLength_, minInteger);
    const int forcedDecimals = layout.lastZero > layout.decimalPos ? layout.lastZero - layout.decimalPos : 0;
    fractionShown_ = std::max(forcedDecimals, n.count - n.scale);
  }

  void Run(std::string_view section) {
    int placeholder = 0;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
      const char c = section[i];
      if (c == '#' || c == '0') {
        Placeholder(placeholder++);
      } else if (c == '.') {
        if (pointSeen) continue;
        pointSeen = true;
        if (layout_.decimalPos == 0) IntegerDigits(totalInteger_ - 1, 0);
        if (fractionShown_ > 0) out_ += '.';
      } else if (c == ',') {
        // Grouping and scaling were decided by Analyse; the comma itself prints nothing.
      } else if (c == '\'' || c == '"') {
        const std::size_t close = section.find(c, i + 1);
        const std::size_t stop = close == std::string_view::npos ? section.size() : close;
        out_.append(section.substr(i + 1, stop - i - 1));
        i = stop;
      } else if (c == '\\') {
        if (i + 1 < section.size()) out_ += section[++i];
      } else {
        out_ += c;
      }
    }
  }

 private:
  // The integer digit idxFromRight places left of the point, with its group separator.
  void IntegerDigit(int idxFromRight) {
    out_ += n_.Digit(integerLength_ - 1 - idxFromRight);
    if (layout_.grouped && idxFromRight > 0 && idxFromRight % 3 == 0) out_ += ',';
  }

  void IntegerDigits(int fromRight, int downTo) {
    for (int r = fromRight; r >= downTo; --r) IntegerDigit(r);
  }

  void Placeholder(int index) {
    if (index < layout_.decimalPos) {
      const int fromRight = layout_.decimalPos - 1 - index;
      // Digits beyond the pattern's placeholders all go out at the first one.
      if (index == 0) IntegerDigits(totalInteger_ - 1, fromRight + 1);
      if (fromRight < totalInteger_) IntegerDigit(fromRight);
      return;
    }
    const int place = index - layout_.decimalPos;
    if (place < fractionShown_) out_ += n_.Digit(n_.scale + place);
  }

  std::string& out_;
  const DecimalNumber& n_;
  const Layout& layout_;
  int integerLength_ = 0;
  int totalInteger_ = 0;
  int fractionShown_ = 0;
};

}  // namespace

const char* AppendCustom(std::string& out, DecimalNumber& n, std::string_view pattern) {
  int chosen = 0;
  std::string_view section = Section(pattern, n.count == 0 ? 2 : (n.negative ? 1 : 0), chosen);
  Layout layout = Analyse(section);
  while (n.count > 0) {
    if (layout.exponent) break;
    n.scale += layout.scaleAdjust;
    RoundAt(n, n.scale + layout.digitCount - layout.decimalPos);
    if (n.count > 0) break;
    // Rounded to zero: the zero section, when there is one, takes over.
    int zeroChosen = 0;
    const std::string_view zero = Section(pattern, 2, zeroChosen);
    if (zeroChosen != chosen) {
      chosen = zeroChosen;
      section = zero;
      layout = Analyse(section);
    }
  }
  if (layout.exponent) return "exponent custom formats such as \"0E+0\" are not supported";
  if (n.count == 0 && !n.floating) n.negative = false;
  // The negative section carries its own sign; the first section prints a minus.
  if (n.negative && chosen == 0) out += '-';
  Emitter(out, n, layout).Run(section);
  return nullptr;
}

}  // namespace stall::text_detail
