/*
 * Turns JSON resources into rows of text cells and those cells into numbers, with helpers for
 * prices, names and views. A conversion passes IsNumeric, then CleanNumber, then std::from_chars;
 * integers are rounded and clamped to their type last. The Convert functions answer unreadable
 * text with 0, while the Require functions ask IsNumber first and throw a TableError. The optional
 * CellContext pointer only shapes the warning texts and never changes a result.
 */
#include "data/Utils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "data/TableError.h"
#include "engine/Log.h"
#include "engine/text/Format.h"

namespace stall {
namespace {

// std::isspace depends on the locale and is undefined for negative char values, which UTF-8 bytes
// can be; this fixed list has neither problem.
bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text, so that text must outlive it.
std::string_view TrimAscii(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A number cell in plain form: the white space around it and the "," group separators of its
// integer part removed, no leading "+". Nothing when the text is not sign, digits, optional
// fraction and optional exponent.
std::optional<std::string> CleanNumber(std::string_view text) {
  // For example " +1,200 " becomes "1200", while "12a" stops at the letter and is refused by the
  // final length check.
  const std::string_view t = TrimAscii(text);
  std::string out;
  out.reserve(t.size());
  std::size_t i = 0;
  // std::from_chars takes a leading minus but refuses a leading plus, so only the minus is copied.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') out += '-';
    ++i;
  }
  int digits = 0;
  // Commas are dropped anywhere in the integer part, without checking groups of three: "1,2,3"
  // reads as 123. In the fraction a comma ends the scan and the text is refused.
  for (; i < t.size() && (IsDigit(t[i]) || t[i] == ','); ++i) {
    if (t[i] == ',') continue;
    out += t[i];
    ++digits;
  }
  if (i < t.size() && t[i] == '.') {
    out += t[i++];
    for (; i < t.size() && IsDigit(t[i]); ++i, ++digits) out += t[i];
  }
  // Digits of both parts are counted together, so ".5" and "5." pass, but a lone sign, comma or
  // point does not.
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    out += t[i++];
    // Unlike at the front, a plus sign in the exponent is valid for from_chars and can be copied.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
    int exponentDigits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++exponentDigits) out += t[i];
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return out;
}

// Whether a plain number that the parser found out of range is too large (true) or too small.
// Out of range means far beyond 1 or far below it, so the decimal magnitude decides.
bool IsHugeMagnitude(std::string_view number) {
  // The magnitude counts integer digits from the first non-zero one, or minus the zeros right
  // after the point, plus the exponent. "1e400" gives 1 + 400 = 401, so huge; "0.001e-50" gives -2
  // - 50 = -52, so tiny.
  std::size_t i = (!number.empty() && number.front() == '-') ? 1 : 0;
  long long magnitude = 0;
  bool seenNonZero = false;
  for (; i < number.size() && IsDigit(number[i]); ++i) {
    if (number[i] != '0') seenNonZero = true;
    if (seenNonZero) ++magnitude;
  }
  if (i < number.size() && number[i] == '.') {
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (seenNonZero) continue;
      if (number[i] != '0') seenNonZero = true;
      else --magnitude;
    }
  }
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    long long exponent = 0;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
      // The exponent stops growing once it reaches a million, so a very long run of digits cannot
      // overflow long long.
      if (exponent < 1'000'000) exponent = exponent * 10 + (number[i] - '0');
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

// How a warning names a cell: where it sits in its table, when known, and what it holds.
std::string CellSubject(std::string_view text, const CellContext* where) {
  const std::string quoted = "\"" + std::string(text) + "\"";
  return where ? where->Label() + ": " + quoted : "table cell " + quoted;
}

// Parses a cell as float32 or float64; nothing when it is no number. Beyond the type's range
// the result is an infinity, below it a zero, as a correctly rounding reader gives.
template <class Real>
std::optional<Real> ParseReal(const TableData::Cell& text, const CellContext* where) {
  // Blank cells and the null words leave here without a warning; other text that fails to parse is
  // logged below.
  if (!Utils::IsNumeric(text)) return std::nullopt;
  const std::optional<std::string> number = CleanNumber(*text);
  if (!number) {
    Log::Warning(CellSubject(*text, where) + " is not a number; it counts as 0");
    return std::nullopt;
  }
  Real value = 0;
  const char* first = number->data();
  const char* last = first + number->size();
  const auto [end, error] = std::from_chars(first, last, value);
  // from_chars leaves value untouched when out of range, so IsHugeMagnitude decides which end was
  // passed: "-1e400" gives minus infinity, "1e-400" gives 0.
  if (error == std::errc::result_out_of_range) {
    const bool negative = number->front() == '-';
    const Real limit = IsHugeMagnitude(*number) ? std::numeric_limits<Real>::infinity() : Real(0);
    return negative ? -limit : limit;
  }
  if (error != std::errc() || end != last) {
    Log::Warning(CellSubject(*text, where) + " is not a number; it counts as 0");
    return std::nullopt;
  }
  return value;
}

void WarnDoesNotFit(std::string_view text, const CellContext* where, std::string_view type, std::string_view limit) {
  Log::Warning(CellSubject(text, where) + " does not fit " + std::string(type) + "; it counts as " + std::string(limit));
}

std::int32_t ToInt(const TableData::Cell& text, const CellContext* where) {
  const std::optional<float> value = ParseReal<float>(text, where);
  if (!value) return 0;
  // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
  // gives 4.
  const float rounded = std::nearbyint(*value);
  // 2^31 is exactly representable; every float below it and at or above -2^31 fits int32.
  if (rounded >= 2147483648.0f) {
    WarnDoesNotFit(*text, where, "int32", "2147483647");
    return std::numeric_limits<std::int32_t>::max();
  }
  // The comparison is strict because -2^31 itself fits. Both clamps must precede the cast, since
  // casting an out-of-range float to an integer is undefined; infinities from ParseReal are caught
  // by them too.
  if (rounded < -2147483648.0f) {
    WarnDoesNotFit(*text, where, "int32", "-2147483648");
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

std::int64_t ToLong(const TableData::Cell& text, const CellContext* where) {
  const std::optional<double> value = ParseReal<double>(text, where);
  if (!value) return 0;
  // Beyond float64 ("1e400") is beyond int64 too: it saturates as "1e300" does, never to a free 0.
  const double rounded = std::nearbyint(*value);
  // The largest int64 has no exact float64 and rounds up to 2^63, so the limit is 2^63 itself,
  // compared with >=.
  if (rounded >= 9223372036854775808.0) {
    WarnDoesNotFit(*text, where, "int64", "9223372036854775807");
    return std::numeric_limits<std::int64_t>::max();
  }
  if (rounded < -9223372036854775808.0) {
    WarnDoesNotFit(*text, where, "int64", "-9223372036854775808");
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(rounded);
}

float ToFloat(const TableData::Cell& text, const CellContext* where) {
  const std::optional<float> value = ParseReal<float>(text, where);
  if (!value) return 0.0f;
  // An overflow stays infinite after the warning, unlike the clamped integers; a value too small
  // for float32 becomes 0 without one.
  if (std::isinf(*value)) WarnDoesNotFit(*text, where, "float32", "infinity");
  return *value;
}

}  // namespace

TableData Utils::LoadJsonFromFile(const Resources& resources, std::string_view path) {
  const std::optional<std::string> text = resources.LoadText(path, ".json");
  if (!text) throw TableError("file not found! " + std::string(path));

  nlohmann::json root;
  try {
    root = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& error) {
    throw TableError(std::string(path) + ": not valid JSON: " + error.what());
  }
  // contains is asked before root["data"], because operator[] on a non-const JSON object would
  // insert a missing key.
  if (!root.is_object() || !root.contains("data") || !root["data"].is_array()) {
    throw TableError(std::string(path) + ": the root must be an object with a \"data\" array of rows");
  }

  TableData table;
  table.path = std::string(path);
  const nlohmann::json& rows = root["data"];
  table.rows.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const nlohmann::json& row = rows[i];
    if (!row.is_object()) {
      throw TableError(std::string(path) + " row " + std::to_string(i + 1) + ": a row must be a JSON object");
    }
    TableData::Row cells;
    for (const auto& [key, value] : row.items()) {
      if (value.is_null()) {
        // A null cell keeps its key but has no text, so Row::Get answers as it does for a missing
        // column.
        cells.Set(key, std::nullopt);
      } else if (value.is_string()) {
        cells.Set(key, value.get<std::string>());
      } else {
        // Numbers keep their decimal text (integers exactly as written); anything else its JSON text.
        cells.Set(key, value.dump());
      }
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

// Rules out only cells without content: "12a" passes here and fails later in CleanNumber. IsNumber
// tells whether a conversion will really read the cell.
bool Utils::IsNumeric(const TableData::Cell& text) {
  if (!text) return false;
  const std::string_view t = TrimAscii(*text);
  if (t.empty()) return false;
  return *text != "null" && *text != "Null" && *text != "NULL" && *text != "None";
}

std::int32_t Utils::ConvertToInt(const TableData::Cell& text, const CellContext& where) { return ToInt(text, &where); }
std::int64_t Utils::ConvertToLong(const TableData::Cell& text, const CellContext& where) { return ToLong(text, &where); }
float Utils::ConvertToFloat(const TableData::Cell& text, const CellContext& where) { return ToFloat(text, &where); }
std::int32_t Utils::ConvertToInt(const TableData::Cell& text) { return ToInt(text, nullptr); }
std::int64_t Utils::ConvertToLong(const TableData::Cell& text) { return ToLong(text, nullptr); }
float Utils::ConvertToFloat(const TableData::Cell& text) { return ToFloat(text, nullptr); }

// IsNumeric must run first: it is false for a cell without text, which may not be dereferenced.
bool Utils::IsNumber(const TableData::Cell& text) { return IsNumeric(text) && CleanNumber(*text).has_value(); }

// Only readability is required: "0" is accepted, and "3000000000" is clamped to 2147483647 with a
// warning instead of throwing.
std::int32_t Utils::RequireInt(const TableData::Cell& text, const CellContext& where) {
  if (!IsNumber(text)) throw MissingNumber(text, where);
  return ConvertToInt(text, where);
}

std::int64_t Utils::RequireLong(const TableData::Cell& text, const CellContext& where) {
  if (!IsNumber(text)) throw MissingNumber(text, where);
  return ConvertToLong(text, where);
}

// Builds the error and leaves the throw to the caller. Blank text is shown in quotes, a null or
// absent cell as "no value".
TableError Utils::MissingNumber(const TableData::Cell& written, const CellContext& where) {
  const std::string found = written ? "\"" + *written + "\"" : "no value";
  return TableError(where.Label() + ": needs a number (a price or multiplier), found " + found);
}

// Digits from separate places join into one number: "st1_item_02" collects "102" and returns 102.
// Signs and points are skipped like letters, so the result is never negative.
std::int32_t Utils::ExtractNumberFromString(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (IsDigit(c)) digits += c;
  }
  if (digits.empty()) {
    throw TableError("\"" + std::string(text) + "\" holds no digit to read a number from");
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw TableError("the digits of \"" + std::string(text) + "\" do not fit a 32-bit number");
  }
  return value;
}

// Negative counts also leave through the first return, so the loop sees only values from 100000
// up. 12345678 splits into 1234 units of 10000 with 5678 left, giving "1,234만 5,678".
std::string Utils::GetKoreanCount(std::int64_t count) {
  if (count <= 99999) return FormatGrouped(count);

  struct Unit {
    std::int64_t size;
    std::string_view name;
  };
  // Ordered from largest to smallest, since each step hands only its remainder to the next.
  static constexpr Unit kUnits[] = {
      {10'000'000'000'000'000, "경"}, {1'000'000'000'000, "조"}, {100'000'000, "억"}, {10'000, "만"}};

  std::string out;
  std::int64_t remainder = count;
  for (const Unit& unit : kUnits) {
    const std::int64_t quotient = remainder / unit.size;
    // Units with a zero quotient are left out: 100005000 gives "1억 5,000" with no 만 part.
    if (quotient > 0) {
      AppendGrouped(out, quotient);
      out += unit.name;
      out += ' ';
    }
    remainder %= unit.size;
  }
  if (remainder > 0) AppendGrouped(out, remainder);
  return out;
}

std::string Utils::RowLabel(std::string_view path, std::size_t index) {
  return std::string(path) + " row " + std::to_string(index + 1);
}

std::int64_t Utils::MultiplyPrice(std::int64_t price, std::int32_t multiplier, std::string_view where) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(price, static_cast<std::int64_t>(multiplier), &product)) {
    throw TableError(std::string(where) + ": " + std::to_string(price) + " x " + std::to_string(multiplier) +
                     " does not fit a 64-bit price");
  }
  return product;
}

// The product is checked in 32 bits, so 2000000000 x 2 throws here, whereas MultiplyPrice returns
// 4000000000.
std::int32_t Utils::MultiplyPrice32(std::int32_t price, std::int32_t multiplier, std::string_view where) {
  std::int32_t product = 0;
  if (__builtin_mul_overflow(price, multiplier, &product)) {
    throw TableError(std::string(where) + ": " + std::to_string(price) + " x " + std::to_string(multiplier) +
                     " does not fit a 32-bit amount");
  }
  return product;
}

std::string Utils::Trim(std::string_view text) {
  // These spaces take several bytes each, so they are compared and removed as whole strings;
  // cutting off single bytes would leave broken UTF-8.
  static constexpr std::string_view kWideSpaces[] = {"\xC2\xA0", "\xE3\x80\x80"};
  bool trimmed = true;
  // Passes repeat until one removes nothing, so mixed runs of ASCII and wide spaces disappear
  // completely from both ends.
  while (trimmed && !text.empty()) {
    trimmed = false;
    if (IsAsciiSpace(text.front())) {
      text.remove_prefix(1);
      trimmed = true;
    } else if (IsAsciiSpace(text.back())) {
      text.remove_suffix(1);
      trimmed = true;
    }
    for (std::string_view space : kWideSpaces) {
      if (text.starts_with(space)) {
        text.remove_prefix(space.size());
        trimmed = true;
      }
      if (text.ends_with(space)) {
        text.remove_suffix(space.size());
        trimmed = true;
      }
    }
  }
  return std::string(text);
}

Node* Utils::GetChildWithName(const Node& node, std::string_view name) { return node.Find(name); }

Vec2 Utils::GetCameraSize(const Camera& camera) {
  // orthographicSize is half the view's height: size 5 with aspect 1.5 gives a view 15 wide and 10
  // high.
  const float h = camera.orthographicSize;
  return {2.0f * h * camera.Aspect(), 2.0f * h};
}

}  // namespace stall
