// libFuzzer target for rich text: any bytes parse without throwing, no run holds a line
// break, StripRichText agrees with the runs, and text with no tag or break characters
// comes back unchanged.
// Build: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -Isrc src/engine/text/*.cpp tests/fuzz/RichTextFuzz.cpp
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto runs = stall::ParseRichText(text);

  std::string joined;
  for (const stall::TextRun& run : runs) {
    if (run.text.find('\n') != std::string::npos) std::abort();
    if (!(run.sizeScale > 0.0f) || run.sizeAbsolute < 0.0f) std::abort();
    joined += run.text;
    if (run.lineBreakAfter) joined += '\n';
  }
  if (stall::StripRichText(text) != joined) std::abort();
  if (text.find_first_of("<\\\r") == std::string_view::npos && joined != text) std::abort();
  return 0;
}
