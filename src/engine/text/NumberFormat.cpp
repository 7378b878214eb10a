/*
 * Formats one integer or floating value by a .NET-style pattern and appends it to a string,
 * returning nullptr or the reason the pattern is refused. The pattern is parsed first, then the
 * value is loaded as decimal digits; custom patterns go to AppendCustom, standard letters to the
 * helpers here. Those helpers round the digits in place before printing sign, integer part and
 * fraction, because rounding can change both the digit count and the point position. A refusal is
 * returned before anything is appended.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/text/CustomFormat.h"
#include "engine/text/DecimalNumber.h"

namespace stall::text_detail {
namespace {

// .NET allows far more, but nothing a player sees needs it and it bounds the output.
constexpr int kMaxPrecision = 99;
// Below these many digits a shortest double (float) stays out of exponent notation.
constexpr int kDoublePrecision = 15;
constexpr int kSinglePrecision = 7;
// Custom patterns see a double (float) rounded to this many significant digits first.
constexpr int kDoubleCustomDigits = 15;
constexpr int kSingleCustomDigits = 7;

// A standard specifier: one letter and an optional precision (-1 when absent).
struct Standard {
  char letter = 'G';
  int precision = -1;
  bool lower = false;
};

// Anything that is not a letter followed only by digits is Custom, so "D5" is Standard but "#,##0"
// and "N0x" are not. An empty pattern keeps the defaults of Standard, a plain "G".
enum class SpecKind { Standard, Custom, TooPrecise };

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

SpecKind ParseSpec(std::string_view pattern, Standard& standard) {
  if (pattern.empty()) return SpecKind::Standard;
  if (!IsAsciiLetter(pattern[0])) return SpecKind::Custom;
  int precision = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    if (!IsDigit(pattern[i])) return SpecKind::Custom;
    // Clamping to 100 prevents overflow on long digit runs while the scan goes on, since a later
    // non-digit still makes the pattern custom. "F250" goes 2, 25, 100 and is refused.
    precision = std::min(precision * 10 + (pattern[i] - '0'), kMaxPrecision + 1);
  }
  if (precision > kMaxPrecision) return SpecKind::TooPrecise;
  standard.lower = pattern[0] >= 'a';
  standard.letter = static_cast<char>(standard.lower ? pattern[0] - 'a' + 'A' : pattern[0]);
  standard.precision = pattern.size() > 1 ? precision : -1;
  return SpecKind::Standard;
}

void AppendSign(std::string& out, const DecimalNumber& n) {
  // Called after rounding, so a float that rounds away keeps its sign: -0.001 under "F2" prints
  // "-0.00".
  if (n.negative && (n.count > 0 || n.floating)) out += '-';
}

// The integer part, at least minDigits long, optionally grouped by three.
void AppendIntegerPart(std::string& out, const DecimalNumber& n, int minDigits, bool grouped) {
  const int length = std::max(n.scale, 0);
  const int total = std::max(length, minDigits);
  for (int fromRight = total - 1; fromRight >= 0; --fromRight) {
    // Positions outside the stored digits read as '0', which supplies both paddings: 42 with
    // minDigits 5 gives 00042, and 1200, stored as 12 with scale 4, gets its last two zeros back.
    out += n.Digit(length - 1 - fromRight);
    if (grouped && fromRight > 0 && fromRight % 3 == 0) out += ',';
  }
}

void AppendFraction(std::string& out, const DecimalNumber& n, int decimals) {
  if (decimals <= 0) return;
  out += '.';
  // A negative index yields the zeros after the point: 0.05 is digit 5 with scale -1, so place 0
  // reads index -1 and place 1 reads the 5.
  for (int place = 0; place < decimals; ++place) out += n.Digit(n.scale + place);
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  char reversed[12];
  int length = 0;
  // Runs at least once, so exponent 0 still produces a digit.
  do {
    reversed[length++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  for (int i = length; i < minDigits; ++i) out += '0';
  while (length > 0) out += reversed[--length];
}

// "F", "N" and "P": fixed decimals, rounded half away from zero.
void AppendFixed(std::string& out, DecimalNumber& n, int decimals, bool grouped) {
  // Keeps the integer digits plus the decimals. This must come before the integer part is read:
  // 9.96 with one decimal becomes 10.0, one digit longer.
  RoundAt(n, n.scale + decimals);
  AppendSign(out, n);
  AppendIntegerPart(out, n, 1, grouped);
  AppendFraction(out, n, decimals);
}

// "E": one digit, the decimals, then an exponent of at least three digits.
void AppendScientific(std::string& out, DecimalNumber& n, int decimals, char letter) {
  RoundAt(n, decimals + 1);
  AppendSign(out, n);
  out += n.Digit(0);
  if (decimals > 0) {
    out += '.';
    for (int i = 1; i <= decimals; ++i) out += n.Digit(i);
  }
  // The scale counts from a point before the first digit, hence the minus one: 1234.5 with two
  // decimals has scale 4 and prints 1.23E+003. Zero has scale 0 and would otherwise show exponent
  // -1.
  AppendExponent(out, n.count == 0 ? 0 : n.scale - 1, letter, 3);
}

// "G": plain digits unless the point lies more than maxDigits right or 4 places left of them.
void AppendGeneral(std::string& out, const DecimalNumber& n, int maxDigits, char letter) {
  AppendSign(out, n);
  if (n.count == 0) {
    out += '0';
    return;
  }
  // 0.0001 has scale -3 and stays plain, while 0.00001 has scale -4 and prints 1E-05.
  if (n.scale > maxDigits || n.scale < -3) {
    out += n.digits[0];
    if (n.count > 1) {
      out += '.';
      out.append(n.digits + 1, static_cast<std::size_t>(n.count - 1));
    }
    AppendExponent(out, n.scale - 1, letter, 2);
    return;
  }
  AppendIntegerPart(out, n, 1, false);
  const int fraction = n.count - std::max(n.scale, 0);
  // With a negative scale the zeros after the point count too: 0.05 has one digit and scale -1, so
  // two decimals are printed.
  if (fraction > 0) AppendFraction(out, n, n.count - n.scale);
}

void AppendHex(std::string& out, std::int64_t value, int width, int minDigits, bool lower) {
  const char* alphabet = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  auto bits = static_cast<std::uint64_t>(value);  // two's complement, as .NET prints it
  // Drops the sign extension of a narrower integer. A shift by 64 would be undefined, so full
  // width skips the mask.
  if (width < 64) bits &= (std::uint64_t{1} << width) - 1;
  char reversed[16];
  int length = 0;
  do {
    reversed[length++] = alphabet[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  for (int i = length; i < minDigits; ++i) out += '0';
  while (length > 0) out += reversed[--length];
}

// "N", "F", "E" and "P", shared by integers and floats.
const char* AppendCommon(std::string& out, DecimalNumber& n, const Standard& pattern) {
  const int decimals = pattern.precision < 0 ? (pattern.letter == 'E' ? 6 : 2) : pattern.precision;
  switch (pattern.letter) {
    case 'N':
      AppendFixed(out, n, decimals, true);
      return nullptr;
    case 'F':
      AppendFixed(out, n, decimals, false);
      return nullptr;
    case 'E':
      AppendScientific(out, n, decimals, pattern.lower ? 'e' : 'E');
      return nullptr;
    case 'P':
      // Multiplies by 100 by moving the point: 0.125 goes from scale 0 to 2 and prints 12.50 %.
      // Zero must keep scale 0, or its integer part would print as 00.
      if (n.count > 0) n.scale += 2;
      AppendFixed(out, n, decimals, true);
      out += " %";
      return nullptr;
    default:
      return "unknown format specifier (use D, N, F, E, G, P, X or a pattern such as #,##0)";
  }
}

}  // namespace

const char* AppendInteger(std::string& out, std::int64_t value, int bits, std::string_view pattern) {
  Standard standard;
  DecimalNumber n;
  const SpecKind kind = ParseSpec(pattern, standard);
  if (kind == SpecKind::TooPrecise) return "precision above 99 is not supported";
  LoadInteger(n, value);
  if (kind == SpecKind::Custom) return AppendCustom(out, n, pattern);
  const char exponentLetter = standard.lower ? 'e' : 'E';
  switch (standard.letter) {
    case 'D':
      AppendSign(out, n);
      // An absent precision is -1, so the minimum of 1 makes zero print "0" rather than nothing.
      AppendIntegerPart(out, n, std::max(standard.precision, 1), false);
      return nullptr;
    case 'X':
      // Works from the original value, since the decimal digits no longer carry the two's
      // complement bits.
      AppendHex(out, value, bits, standard.precision, standard.lower);
      return nullptr;
    case 'G':
      if (standard.precision <= 0) {
        // With no digit limit an integer is printed in full, never with an exponent.
        AppendGeneral(out, n, INT_MAX, exponentLetter);
      } else {
        RoundAt(n, standard.precision);
        AppendGeneral(out, n, standard.precision, exponentLetter);
      }
      return nullptr;
    default:
      return AppendCommon(out, n, standard);
  }
}

const char* AppendFloating(std::string& out, double value, bool single, std::string_view pattern) {
  // .NET looks at a value that is not finite before its format: "D" and "X" of NaN print "NaN".
  if (std::isnan(value)) {
    out += "NaN";
    return nullptr;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return nullptr;
  }
  Standard standard;
  DecimalNumber n;
  const SpecKind kind = ParseSpec(pattern, standard);
  if (kind == SpecKind::TooPrecise) return "precision above 99 is not supported";
  if (kind == SpecKind::Standard && (standard.letter == 'D' || standard.letter == 'X')) {
    return "D and X take integers only (use F0 or N0 for a float)";
  }
  if (kind == SpecKind::Custom) {
    LoadExact(n, value);
    // This first rounding hides binary noise: 1.005 is stored slightly below that, yet becomes
    // 1.005 at 15 digits, so "0.00" prints 1.01. "F2" rounds the exact digits and prints 1.00.
    RoundAt(n, single ? kSingleCustomDigits : kDoubleCustomDigits);
    return AppendCustom(out, n, pattern);
  }
  const char exponentLetter = standard.lower ? 'e' : 'E';
  if (standard.letter == 'R' || (standard.letter == 'G' && standard.precision <= 0)) {
    LoadShortest(n, value, single);
    // The limit grows with the digits: 1234567890123456 has 16 digits and prints in full, while
    // 1e15 has one digit and scale 16, over the limit of 15, and prints 1E+15. "R" ignores its
    // precision.
    AppendGeneral(out, n, std::max(n.count, single ? kSinglePrecision : kDoublePrecision), exponentLetter);
    return nullptr;
  }
  // An explicit precision needs the exact digits, because rounding the shortest ones could turn a
  // value just below a half into a tie.
  LoadExact(n, value);
  if (standard.letter == 'G') {
    RoundAt(n, standard.precision);
    AppendGeneral(out, n, standard.precision, exponentLetter);
    return nullptr;
  }
  return AppendCommon(out, n, standard);
}

// Gives the same text as "N0" without parsing a pattern, so it has no failure to report.
void AppendGroupedInteger(std::string& out, std::int64_t value) {
  DecimalNumber n;
  LoadInteger(n, value);
  AppendSign(out, n);
  AppendIntegerPart(out, n, 1, true);
}

}  // namespace stall::text_detail
