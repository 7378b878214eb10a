// The small parsers behind the simulator's script: words of a line, operation arguments, expected
// values, and paths into the last state line. No engine, no game: pure text and JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ActionRegistry.h"

namespace stall {

// A line the runner cannot carry out (exit code 2).
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words of a line, up to a "#" that starts a word (the rest is a comment). A word that starts
// with a double quote runs to the closing quote, so "two words" is one word (quotes kept).
std::vector<std::string> SplitScriptLine(std::string_view line);

// "42" -> integer, "1.5" -> decimal, "true"/"false" -> bool, a "quoted text" -> the text, anything
// else -> the word itself.
ActionArg ParseActionArg(const std::string& word);

// A whole signed integer in range, or nothing.
std::optional<std::int64_t> ParseInt64(std::string_view word);

// An expected value: a JSON literal (number, true, false, null, "quoted text") or a bare word as text.
nlohmann::ordered_json ParseExpectedValue(const std::string& word);

// The value at a dotted path ("gameController.moneyCount", "popups.0.name"). A key may itself hold
// dots ("windows.charScriptPlayer.charMessageWindow.open"): the longest key that matches wins.
// Null when the path leads nowhere.
const nlohmann::ordered_json* FindStateValue(const nlohmann::ordered_json& state, std::string_view path);

// Compares actual OP expected with OP one of == != < <= > >=. Numbers compare by value (whole
// numbers exactly); texts and booleans only by == and !=. Throws ScriptError for an unknown OP
// or an ordering of values that are not numbers.
bool CompareStateValues(const nlohmann::ordered_json& actual, std::string_view op,
                        const nlohmann::ordered_json& expected);

// A float as the shortest decimal that reads back as the same float (0.05, not 0.0500000007).
nlohmann::ordered_json FloatJson(float value);

// JSON text of one value for messages and output; never throws on bad UTF-8.
std::string DumpJson(const nlohmann::ordered_json& value);

}  // namespace stall
