// Composite formatting with .NET semantics: "{0}", "{1:D2}", "{0:N0}", "{0:#,##0}", "{0:F3}".
// One small formatter for every player-visible number; invariant culture ("," groups, "." decimals).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace stall {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format: an integer, a float or a text.
class FormatArg {
 public:
  // int, long and long long rather than the fixed-width names: std::int64_t is long on
  // Linux but long long on Emscripten, so naming it beside long long would not compile there.
  // Each keeps its own width, which "X" shows: -1 as an int is FFFFFFFF, as an int64 16 Fs.
  FormatArg(int v) : value_(static_cast<std::int64_t>(v)), bits_(sizeof v * 8) {}
  FormatArg(long v) : value_(static_cast<std::int64_t>(v)), bits_(sizeof v * 8) {}
  FormatArg(long long v) : value_(static_cast<std::int64_t>(v)), bits_(sizeof v * 8) {}
  FormatArg(double v) : value_(v) {}
  // Kept as float: a float prints its own shortest digits ("0.1", not "0.10000000149011612").
  FormatArg(float v) : value_(v) {}
  FormatArg(std::string_view v) : value_(v) {}
  FormatArg(const char* v) : value_(std::string_view(v)) {}
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}

  const std::variant<std::int64_t, double, float, std::string_view>& Value() const { return value_; }
  // The width of the integer as it was passed (32 or 64).
  int IntegerBits() const { return bits_; }

 private:
  std::variant<std::int64_t, double, float, std::string_view> value_;
  int bits_ = 64;
};

// Formats a composite format string. "{{" and "}}" are literal braces, inside a placeholder's
// format too ("{0:N0}}}" formats with "N0}"). A placeholder whose index has no argument, or a
// malformed placeholder, throws FormatError naming the format. A text argument ignores any
// numeric format; "D" and "X" on a finite float argument are errors. docs/formatting.md tells
// which .NET runtimes it follows where they differ.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// Appends the formatted text to out (no allocation when out has room). On FormatError out
// is left as it was.
void FormatTo(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);

// The "N0" format of a 64-bit integer: digits grouped by three with ",".
std::string FormatGrouped(std::int64_t value);
void AppendGrouped(std::string& out, std::int64_t value);

}  // namespace stall
