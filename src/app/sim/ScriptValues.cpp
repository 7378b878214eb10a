/*
 * Turns script text into typed values and compares them with the JSON state line. A line is first
 * split into words that keep their quotes, so the parsers can still tell the text "5" from the
 * number 5. Both value parsers try whole numbers before decimals, which keeps large integers
 * exact. The last functions find a value by its dotted path, compare it and write JSON as text.
 */
#include "app/sim/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace stall {

// A "#" starts a comment only where a word would begin, so a#b stays one word. A quote likewise
// counts only at the start of a word. An unclosed quote runs to the end of the line. "\r" counts
// as a space, so scripts with Windows line ends work.
std::vector<std::string> SplitScriptLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t start = i;
    if (line[i] == '"') {
      // A quoted word runs to its closing quote, spaces and "#" included.
      ++i;
      while (i < line.size() && line[i] != '"') i += (line[i] == '\\' && i + 1 < line.size()) ? 2 : 1;
      if (i < line.size()) ++i;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number that fits: "12x", "1.5", an empty word and 9223372036854775808
// all give nullopt.
std::optional<std::int64_t> ParseInt64(std::string_view word) {
  if (word.empty()) return std::nullopt;
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (word.front() == '+') word.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

namespace {

std::optional<double> ParseDecimal(const std::string& word) {
  if (word.empty() || word.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  // Keeps out forms that strtod would accept, such as "inf", "nan", "0x10" or leading spaces, so
  // these stay plain text.
  if (word.find_first_not_of("+-.0123456789eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // Leftover characters ("1e", "1-2") and values too large for a double ("1e999") are refused.
  if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsNumber(const nlohmann::ordered_json& v) { return v.is_number(); }

}  // namespace

// The form of the word decides the type: 5 is an integer, 5.0 a double, "5" in quotes a text. A
// whole number too large for 64 bits falls through to a double. A word that fits no other form is
// passed as text.
ActionArg ParseActionArg(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
    try {
      // Parsed as a JSON string, which removes the quotes and resolves escapes such as \" and \n.
      return nlohmann::json::parse(word).get<std::string>();
    } catch (const nlohmann::json::exception&) {
      throw ScriptError("argument " + word + " is not a valid quoted text");
    }
  }
  if (auto whole = ParseInt64(word)) return *whole;
  if (auto decimal = ParseDecimal(word)) return *decimal;
  if (word == "true") return true;
  if (word == "false") return false;
  return word;
}

// Like ParseActionArg but with null, which stands for an absent value in expect; "null" in quotes
// is the text.
nlohmann::ordered_json ParseExpectedValue(const std::string& word) {
  if (auto whole = ParseInt64(word)) return *whole;
  if (auto decimal = ParseDecimal(word)) return *decimal;
  if (word == "true") return true;
  if (word == "false") return false;
  if (word == "null") return nullptr;
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
    try {
      return nlohmann::ordered_json::parse(word);
    } catch (const nlohmann::json::exception&) {
      throw ScriptError("expected value " + word + " is not a valid quoted text");
    }
  }
  return word;
}

// Returns a pointer into state, valid only while state is unchanged, or nullptr when a step of the
// path does not exist.
const nlohmann::ordered_json* FindStateValue(const nlohmann::ordered_json& state, std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? path.size() : dot;
    parts.emplace_back(path.substr(start, end - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const nlohmann::ordered_json* at = &state;
  std::size_t next = 0;
  while (next < parts.size()) {
    // In an array one path part is the index, counted from 0; a part that is no number or lies
    // past the end makes the value absent.
    if (at->is_array()) {
      const auto index = ParseInt64(parts[next]);
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= at->size()) return nullptr;
      at = &(*at)[static_cast<std::size_t>(*index)];
      ++next;
      continue;
    }
    if (!at->is_object()) return nullptr;
    // Longest key first, so "charScriptPlayer.charMessageWindow" beats "charScriptPlayer".
    const nlohmann::ordered_json* found = nullptr;
    // For a.b.c this tries the keys "a.b.c", "a.b" and "a" in turn. A match moves next past all
    // the parts it used.
    for (std::size_t last = parts.size(); last > next && !found; --last) {
      std::string key = parts[next];
      for (std::size_t k = next + 1; k < last; ++k) key += "." + parts[k];
      auto it = at->find(key);
      if (it != at->end()) {
        found = &*it;
        next = last;
      }
    }
    if (!found) return nullptr;
    at = found;
  }
  return at;
}

bool CompareStateValues(const nlohmann::ordered_json& actual, std::string_view op,
                        const nlohmann::ordered_json& expected) {
  const bool ordering = op == "<" || op == "<=" || op == ">" || op == ">=";
  if (!ordering && op != "==" && op != "!=") {
    throw ScriptError("unknown comparison \"" + std::string(op) + "\" (use == != < <= > >=)");
  }
  if (IsNumber(actual) && IsNumber(expected)) {
    int order = 0;
    // Two integers are compared as integers, because a double cannot tell 9007199254740993 from
    // 9007199254740992. If either side is a decimal both become doubles, so 3 equals 3.0.
    if (actual.is_number_integer() && expected.is_number_integer()) {
      const auto a = actual.get<std::int64_t>();
      const auto e = expected.get<std::int64_t>();
      order = a < e ? -1 : (a > e ? 1 : 0);
    } else {
      const auto a = actual.get<double>();
      const auto e = expected.get<double>();
      order = a < e ? -1 : (a > e ? 1 : 0);
    }
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
  }
  if (ordering) {
    throw ScriptError("comparison " + std::string(op) + " needs numbers, got " + DumpJson(actual) + " and " +
                      DumpJson(expected));
  }
  // Values of different kinds are unequal, not an error: the text "5" is not the number 5, and
  // true is not 1.
  const bool equal = actual == expected;
  return op == "==" ? equal : !equal;
}

// Widening a float directly would print 0.1f as 0.10000000149011612. Going through its shortest
// text, 1e-01, gives the double 0.1, which prints as 0.1.
nlohmann::ordered_json FloatJson(float value) {
  char text[32];
  // Shortest round trip; scientific so the phone build's libc++ can do it too.
  const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific);
  if (ec != std::errc()) return static_cast<double>(value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

// Writes a single line without indentation and leaves non-ASCII text as UTF-8. Invalid UTF-8 is
// replaced, since the default handler would throw and lose the whole line.
std::string DumpJson(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace stall
