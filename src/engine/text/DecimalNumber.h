// A number as decimal digits, the common ground of every numeric format: integers exactly,
// doubles by their exact binary value or by their shortest round-trip digits. Internal to
// engine/text. Lives on the stack; no allocation, no exceptions.
#pragma once

#include <cstdint>

namespace stall::text_detail {

struct DecimalNumber {
  // The longest exact expansion of a double has 767 significant digits.
  static constexpr int kCapacity = 800;

  char digits[kCapacity];  // significant digits, no leading or trailing zeros
  int count = 0;           // 0 means the value zero
  int scale = 0;           // value = 0.d1d2d3... * 10^scale
  bool negative = false;
  bool floating = false;   // floats keep "-0"; integers have no negative zero

  // The digit at position i, '0' outside the stored digits.
  char Digit(int i) const { return (i >= 0 && i < count) ? digits[i] : '0'; }
};

// Loads an integer; INT64_MIN included.
void LoadInteger(DecimalNumber& n, std::int64_t value);

// Loads every digit of a finite double's exact binary value.
void LoadExact(DecimalNumber& n, double value);

// Loads the shortest digits that read back as the same double (or float when single).
void LoadShortest(DecimalNumber& n, double value, bool single);

// Keeps the first pos digits, rounding half away from zero on the digits dropped.
void RoundAt(DecimalNumber& n, int pos);

}  // namespace stall::text_detail
