/*
 * Turns integers and doubles into decimal digits with a point position, and rounds them in that
 * form. Doubles are printed by std::to_chars and the text is read back into digits, while integers
 * are divided out directly. Each load resets sign, count and scale, and loading and rounding both
 * leave no trailing zeros, so count is the number of significant digits.
 */
#include "engine/text/DecimalNumber.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace stall::text_detail {
namespace {

void TrimTrailingZeros(DecimalNumber& n) {
  while (n.count > 0 && n.digits[n.count - 1] == '0') --n.count;
  if (n.count == 0) n.scale = 0;
}

int ParseExponent(const char* p, const char* end) {
  bool minus = false;
  if (p < end && (*p == '+' || *p == '-')) minus = *p++ == '-';
  int value = 0;
  // The bound on value ends the loop long before the int could overflow.
  for (; p < end && value < 100000; ++p) value = value * 10 + (*p - '0');
  return minus ? -value : value;
}

// Reads "123.456" or "1.23456e+02" as printed by std::to_chars.
void ParseDigits(DecimalNumber& n, const char* p, const char* end) {
  int integerDigits = 0;
  int leadingZeros = 0;
  bool point = false;
  bool started = false;
  n.count = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      point = true;
      continue;
    }
    if (!started && *p == '0') {
      if (point) ++leadingZeros;
      continue;
    }
    started = true;
    if (!point) ++integerDigits;
    if (n.count < DecimalNumber::kCapacity) n.digits[n.count++] = *p;
  }
  // "123.456" gives scale 3; "0.00123" has no integer digits and two zeros after the point, so
  // digits 123 with scale -2. An exponent then shifts this: "1.23456e+02" starts at 1 and ends at
  // 3.
  n.scale = integerDigits > 0 ? integerDigits : -leadingZeros;
  if (p < end) n.scale += ParseExponent(p + 1, end);
  TrimTrailingZeros(n);
}

}  // namespace

void LoadInteger(DecimalNumber& n, std::int64_t value) {
  n.negative = value < 0;
  n.floating = false;
  // Unsigned negation is defined for INT64_MIN, where -value would overflow.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (n.negative) magnitude = 0 - magnitude;
  char reversed[20];
  int length = 0;
  for (; magnitude > 0; magnitude /= 10) reversed[length++] = static_cast<char>('0' + magnitude % 10);
  for (int i = 0; i < length; ++i) n.digits[i] = reversed[length - 1 - i];
  n.count = length;
  // Trimming lowers count but not scale, so 1200 becomes digits 12 with scale 4. Zero runs no loop
  // and ends with both at 0.
  n.scale = length;
  TrimTrailingZeros(n);
}

void LoadExact(DecimalNumber& n, double value) {
  n.negative = std::signbit(value);
  n.floating = true;
  n.count = 0;
  n.scale = 0;
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || !std::isfinite(magnitude)) return;
  // value = mantissa * 2^exponent; a fraction of k binary places has exactly k decimal places.
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent += std::countr_zero(mantissa) - 53;
  // For 0.75 the mantissa is 3 * 2^51, so exponent becomes 0 + 51 - 53 = -2 and two places print
  // it in full.
  const int places = exponent < 0 ? -exponent : 0;
  char buffer[1500];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, places);
  if (result.ec == std::errc{}) ParseDigits(n, buffer, result.ptr);
}

void LoadShortest(DecimalNumber& n, double value, bool single) {
  n.negative = std::signbit(value);
  n.floating = true;
  n.count = 0;
  n.scale = 0;
  char buffer[64];
  const double magnitude = std::fabs(value);
  // The cast picks the float overload; the shortest digits of the widened double would be longer.
  const auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                                             std::chars_format::scientific)
                             : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  if (result.ec == std::errc{}) ParseDigits(n, buffer, result.ptr);
}

void RoundAt(DecimalNumber& n, int pos) {
  // The value is then under a tenth of the last kept place, so it rounds to zero. At pos 0 the
  // first digit still decides: 0.6 becomes 1.
  if (pos < 0) {
    n.count = 0;
    n.scale = 0;
    return;
  }
  if (pos >= n.count) return;
  // The stored digits are exact, so a first dropped digit of 5 or more is at least half.
  const bool up = n.digits[pos] >= '5';
  n.count = pos;
  if (up) {
    int i = pos - 1;
    while (i >= 0 && n.digits[i] == '9') --i;
    // All kept digits were 9, or none were kept: 9.96 at pos 2 becomes digit 1 with scale 2, which
    // is 10.
    if (i < 0) {
      n.digits[0] = '1';
      n.count = 1;
      ++n.scale;
      return;
    }
    // The nines after i turn into zeros and are cut off: 1299 at pos 3 becomes digits 13, scale
    // still 4.
    ++n.digits[i];
    n.count = i + 1;
  }
  TrimTrailingZeros(n);
}

}  // namespace stall::text_detail
