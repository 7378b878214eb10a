// libFuzzer target for the number conversions of table cells and the Korean count format: any
// cell text converts without crash or undefined behaviour, the conversions agree with each other
// and with a plain reader on simple integers, and a count read back from its Korean form is the
// count. The input is the cell text; its first eight bytes are also an arbitrary int64 count.
// Must not depend on any table or file.
// Build and run: tools/fuzz.sh 60 NumberConversionFuzz (the target is in tests/fuzz/CMakeLists.txt).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "data/TableError.h"
#include "data/Utils.h"
#include "engine/Log.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Up to 15 digits with an optional "-": exact in float64, so a plain reader is the reference.
std::optional<std::int64_t> SimpleInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 15) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// Reads "922경 3,372조 368억 5,477만 5,807" back into a count; nothing when the text is malformed.
std::optional<__int128> ReadKoreanCount(std::string_view text) {
  struct Unit {
    std::string_view name;
    __int128 size;
  };
  static constexpr Unit kUnits[] = {
      {"경", 10'000'000'000'000'000}, {"조", 1'000'000'000'000}, {"억", 100'000'000}, {"만", 10'000}};
  __int128 total = 0;
  __int128 group = 0;
  bool inGroup = false;
  while (!text.empty()) {
    const char c = text.front();
    if (IsDigit(c)) {
      group = group * 10 + (c - '0');
      inGroup = true;
      text.remove_prefix(1);
      continue;
    }
    if (c == ',') {
      text.remove_prefix(1);
      continue;
    }
    bool matched = false;
    for (const Unit& unit : kUnits) {
      if (inGroup && text.starts_with(unit.name)) {
        total += group * unit.size;
        group = 0;
        inGroup = false;
        text.remove_prefix(unit.name.size());
        if (!text.starts_with(' ')) return std::nullopt;  // every unit is followed by a blank
        text.remove_prefix(1);
        matched = true;
        break;
      }
    }
    if (!matched) return std::nullopt;
  }
  return total + group;
}

// "-1,234,567": digits grouped by three, written without the formatter under test.
std::string Grouped(std::int64_t count) {
  __int128 magnitude = count;
  const bool negative = magnitude < 0;
  if (negative) magnitude = -magnitude;
  std::string reversed;
  int inGroup = 0;
  do {
    if (inGroup == 3) {
      reversed += ',';
      inGroup = 0;
    }
    reversed += static_cast<char>('0' + static_cast<int>(magnitude % 10));
    magnitude /= 10;
    ++inGroup;
  } while (magnitude > 0);
  if (negative) reversed += '-';
  return std::string(reversed.rbegin(), reversed.rend());
}

void CheckKoreanCount(std::int64_t count) {
  const std::string text = stall::Utils::GetKoreanCount(count);
  if (count <= 99999) {
    if (text != Grouped(count)) std::abort();
    return;
  }
  const std::optional<__int128> back = ReadKoreanCount(text);
  if (!back || *back != count) std::abort();
}

void CheckConversions(const stall::TableData::Cell& cell) {
  const bool numeric = stall::Utils::IsNumeric(cell);
  const std::int32_t asInt = stall::Utils::ConvertToInt(cell);
  const std::int64_t asLong = stall::Utils::ConvertToLong(cell);
  const float asFloat = stall::Utils::ConvertToFloat(cell);
  if (!numeric && (asInt != 0 || asLong != 0 || asFloat != 0.0f)) std::abort();
  if (std::isnan(asFloat)) std::abort();

  // The int reading is the float reading rounded, saturated at the int32 limits.
  const float rounded = std::nearbyint(asFloat);
  if (rounded >= 2147483648.0f) {
    if (asInt != std::numeric_limits<std::int32_t>::max()) std::abort();
  } else if (rounded < -2147483648.0f) {
    if (asInt != std::numeric_limits<std::int32_t>::min()) std::abort();
  } else if (asInt != static_cast<std::int32_t>(rounded)) {
    std::abort();
  }

  if (!cell) return;
  if (const std::optional<std::int64_t> plain = SimpleInteger(*cell)) {
    if (asLong != *plain) std::abort();
    if (asFloat != static_cast<float>(*plain)) std::abort();
  }
  CheckKoreanCount(asLong);
}

void CheckExtract(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (IsDigit(c)) digits += c;
  }
  // The number the digits spell without leading zeros, and whether it fits an int32.
  const std::size_t first = digits.find_first_not_of('0');
  const std::string significant = digits.empty() ? "" : first == std::string::npos ? "0" : digits.substr(first);
  const bool fits = !significant.empty() &&
                    (significant.size() < 10 || (significant.size() == 10 && significant <= "2147483647"));
  try {
    const std::int32_t value = stall::Utils::ExtractNumberFromString(text);
    if (!fits || std::to_string(value) != significant) std::abort();
  } catch (const stall::TableError&) {
    if (fits) std::abort();  // no digit, or more than an int32 holds: the documented answer
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Unreadable and oversized cells warn on every run; the log would drown the fuzzer's output.
  stall::Log::SetSink([](stall::LogLevel, std::string_view) {});
  CheckConversions(std::nullopt);
  for (std::int64_t count : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                             std::int64_t{99999}, std::int64_t{100000}, std::numeric_limits<std::int64_t>::max()}) {
    CheckKoreanCount(count);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckConversions(text);
  CheckExtract(text);

  std::int64_t count = 0;
  std::memcpy(&count, data, size < sizeof count ? size : sizeof count);
  CheckKoreanCount(count);
  return 0;
}
