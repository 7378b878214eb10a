#include "engine/text/Format.h"

#include "engine/text/NumberFormat.h"

namespace stall {
namespace {

// .NET refuses these too; they keep a typo from asking for a megabyte of spaces.
constexpr std::size_t kIndexLimit = 1000000;
constexpr std::size_t kWidthLimit = 1000000;

[[noreturn]] void Fail(std::string_view format, std::size_t offset, std::string_view why) {
  std::string message = "format \"";
  message.append(format);
  message += "\" at offset ";
  message += std::to_string(offset);
  message += ": ";
  message.append(why);
  throw FormatError(message);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// Reads a decimal number below limit at i; returns the index after it.
std::size_t ReadNumber(std::string_view format, std::size_t i, std::size_t limit, std::size_t& value,
                       std::string_view what) {
  value = 0;
  for (; i < format.size() && IsDigit(format[i]); ++i) {
    value = value * 10 + static_cast<std::size_t>(format[i] - '0');
    if (value >= limit) Fail(format, i, what);
  }
  return i;
}

// Width as .NET counts it: UTF-16 units, so a 4-byte UTF-8 sequence counts twice.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

struct Placeholder {
  std::size_t index = 0;
  std::size_t width = 0;
  bool leftAlign = false;
  std::string_view pattern;      // as written, escaped braces still doubled
  bool escapedBraces = false;
  std::size_t end = 0;  // just past the closing brace
};

// The pattern with "{{" and "}}" read as one brace each. Only a pattern that has them pays for
// the copy, and one short enough stays in the string's own buffer.
std::string Unescape(std::string_view pattern) {
  std::string plain;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    plain += pattern[i];
    if (pattern[i] == '{' || pattern[i] == '}') ++i;
  }
  return plain;
}

// Parses "{index[,alignment][:pattern]}" starting at the '{' at start.
Placeholder ParsePlaceholder(std::string_view format, std::size_t start) {
  Placeholder p;
  std::size_t i = start + 1;
  if (i >= format.size() || !IsDigit(format[i])) {
    Fail(format, start, "a placeholder starts with an argument number, as in {0} (write {{ for a literal brace)");
  }
  i = ReadNumber(format, i, kIndexLimit, p.index, "argument number too large");
  i = SkipSpaces(format, i);
  if (i < format.size() && format[i] == ',') {
    i = SkipSpaces(format, i + 1);
    if (i < format.size() && format[i] == '-') {
      p.leftAlign = true;
      ++i;
    }
    if (i >= format.size() || !IsDigit(format[i])) Fail(format, i, "an alignment needs a number, as in {0,5}");
    i = ReadNumber(format, i, kWidthLimit, p.width, "alignment too large");
    i = SkipSpaces(format, i);
  }
  if (i < format.size() && format[i] == ':') {
    const std::size_t specStart = ++i;
    // As in .NET, a doubled brace inside the specifier is one literal brace of it.
    for (; i < format.size(); ++i) {
      const bool doubled = i + 1 < format.size() && format[i + 1] == format[i];
      if (format[i] == '}' && !doubled) break;
      if (format[i] == '{' && !doubled) Fail(format, i, "'{' inside a format specifier (write {{ for a literal brace)");
      if (format[i] == '{' || format[i] == '}') {
        p.escapedBraces = true;
        ++i;
      }
    }
    p.pattern = format.substr(specStart, i - specStart);
  }
  if (i >= format.size() || format[i] != '}') Fail(format, start, "placeholder is not closed with '}'");
  p.end = i + 1;
  return p;
}

// Appends one argument; returns why its specifier does not apply, or nullptr.
const char* AppendArg(std::string& out, const FormatArg& arg, std::string_view pattern) {
  const auto& value = arg.Value();
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    return text_detail::AppendInteger(out, *i, arg.IntegerBits(), pattern);
  }
  if (const auto* d = std::get_if<double>(&value)) return text_detail::AppendFloating(out, *d, false, pattern);
  if (const auto* f = std::get_if<float>(&value)) return text_detail::AppendFloating(out, *f, true, pattern);
  // A text is not a number: like .NET, any format on it is ignored.
  out.append(std::get<std::string_view>(value));
  return nullptr;
}

void AppendPlaceholder(std::string& out, std::string_view format, std::size_t start, const Placeholder& p,
                       std::initializer_list<FormatArg> args) {
  if (p.index >= args.size()) {
    Fail(format, start,
         "{" + std::to_string(p.index) + "} has no argument (" + std::to_string(args.size()) + " given)");
  }
  std::string unescaped;
  std::string_view pattern = p.pattern;
  if (p.escapedBraces) {
    unescaped = Unescape(p.pattern);
    pattern = unescaped;
  }
  const std::size_t begin = out.size();
  if (const char* why = AppendArg(out, args.begin()[p.index], pattern)) {
    Fail(format, start, std::string(why) + " in \"" + std::string(pattern) + "\"");
  }
  const std::size_t length = Utf16Length(std::string_view(out).substr(begin));
  if (length >= p.width) return;
  if (p.leftAlign) {
    out.append(p.width - length, ' ');
  } else {
    out.insert(begin, p.width - length, ' ');
  }
}

void AppendComposite(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    if (c == '{' && !doubled) {
      const Placeholder p = ParsePlaceholder(format, i);
      AppendPlaceholder(out, format, i, p, args);
      i = p.end;
    } else if (c == '{' || c == '}') {
      if (!doubled) Fail(format, i, "a lone '}' (write }} for a literal brace)");
      out += c;
      i += 2;
    } else {
      std::size_t next = format.find_first_of("{}", i);
      if (next == std::string_view::npos) next = format.size();
      out.append(format.substr(i, next - i));
      i = next;
    }
  }
}

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  AppendComposite(out, format, args);
  return out;
}

void FormatTo(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  const std::size_t start = out.size();
  try {
    AppendComposite(out, format, args);
  } catch (...) {
    out.resize(start);
    throw;
  }
}

std::string FormatGrouped(std::int64_t value) {
  std::string out;
  text_detail::AppendGroupedInteger(out, value);
  return out;
}

void AppendGrouped(std::string& out, std::int64_t value) { text_detail::AppendGroupedInteger(out, value); }

}  // namespace stall
