// The numeric half of the composite formatter: one number and one .NET format specifier
// ("D2", "N0", "F3", "#,##0", ...) to text, invariant culture. Internal to engine/text:
// callers use Format.h. Appends only to `out`; never throws, never allocates elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace stall::text_detail {

// Appends value formatted by pattern; bits (32 or 64) is the width "X" prints in two's complement.
// Returns nullptr, or why pattern does not apply (out untouched).
const char* AppendInteger(std::string& out, std::int64_t value, int bits, std::string_view pattern);

// The same for a floating value; single marks a float (its own precision and shortest digits).
const char* AppendFloating(std::string& out, double value, bool single, std::string_view pattern);

// Appends value with digits grouped by three with "," (the "N0" format).
void AppendGroupedInteger(std::string& out, std::int64_t value);

}  // namespace stall::text_detail
