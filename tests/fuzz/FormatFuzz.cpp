// libFuzzer target for the composite formatter: any format string with an integer, a double,
// a float and a text argument must format or throw FormatError, never crash, and FormatTo
// must leave its output as it was when it throws.
// Build: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc src/engine/text/*.cpp tests/fuzz/FormatFuzz.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace {

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto integer = Take<std::int64_t>(data, size);
  const auto real = Take<double>(data, size);
  const auto single = Take<float>(data, size);
  const std::string_view format(reinterpret_cast<const char*>(data), size);
  const std::string text = "텍스트";

  std::string out = "keep";
  try {
    const std::string whole = stall::Format(format, {integer, real, single, text});
    stall::FormatTo(out, format, {integer, real, single, text});
    if (out != "keep" + whole) std::abort();  // both entry points must agree
  } catch (const stall::FormatError&) {
    if (out != "keep") std::abort();
  }

  if (stall::FormatGrouped(integer) != stall::Format("{0:N0}", {integer})) std::abort();
  return 0;
}
