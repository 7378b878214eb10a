// The script's small parsers: words, arguments, expected values, state paths and comparisons.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/sim/ScriptValues.h"

namespace stall {
namespace {

using Json = nlohmann::ordered_json;

TEST(ScriptValuesTest, SplitsWordsStopsAtCommentsAndKeepsQuotedWordsWhole) {
  EXPECT_EQ(SplitScriptLine("  tap   3 \r"), (std::vector<std::string>{"tap", "3"}));
  EXPECT_EQ(SplitScriptLine("frames 2 # two frames"), (std::vector<std::string>{"frames", "2"}));
  EXPECT_TRUE(SplitScriptLine("# only a comment").empty());
  // The quotes stay on the word here; ParseActionArg and ParseExpectedValue are the ones that take
  // them off.
  EXPECT_EQ(SplitScriptLine("expect a == \"two words # not a comment\""),
            (std::vector<std::string>{"expect", "a", "==", "\"two words # not a comment\""}));
  // A "#" inside a word is part of it.
  EXPECT_EQ(SplitScriptLine("call x.Y a#b"), (std::vector<std::string>{"call", "x.Y", "a#b"}));
}

TEST(ScriptValuesTest, ArgumentsAreIntegersDecimalsBooleansOrWords) {
  EXPECT_EQ(ParseActionArg("42"), ActionArg(std::int64_t{42}));
  // The lowest int64 has no positive counterpart, so reading the digits first and negating
  // afterwards would overflow.
  EXPECT_EQ(ParseActionArg("-9223372036854775808"), ActionArg(std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(ParseActionArg("1.5"), ActionArg(1.5));
  EXPECT_EQ(ParseActionArg("true"), ActionArg(true));
  EXPECT_EQ(ParseActionArg("st01_sugar"), ActionArg(std::string("st01_sugar")));
  EXPECT_EQ(ParseActionArg("\"two words\""), ActionArg(std::string("two words")));
  // Past int64 it is no integer; it stays a decimal rather than wrapping.
  EXPECT_TRUE(std::holds_alternative<double>(ParseActionArg("9223372036854775808")));
  // Too large even for a double, so it falls through to a plain word.
  EXPECT_TRUE(std::holds_alternative<std::string>(ParseActionArg("1e999")));
}

TEST(ScriptValuesTest, PathsFindTheLongestKeyAndArrayIndices) {
  // Under "windows", both "charScriptPlayer" and the dotted "charScriptPlayer.charMessageWindow"
  // fit the start of the first path below. Only the longer key leads on to a value, as the shorter
  // one holds nothing but "open".
  const Json state = Json::parse(R"({"windows": {"charScriptPlayer": {"open": false},
      "charScriptPlayer.charMessageWindow": {"open": true}}, "popups": [{"name": "WarningDialog"}],
      "store": {"a.b": 1}})");
  // An assert, because the next line dereferences the pointer.
  ASSERT_NE(FindStateValue(state, "windows.charScriptPlayer.charMessageWindow.open"), nullptr);
  EXPECT_EQ(*FindStateValue(state, "windows.charScriptPlayer.charMessageWindow.open"), true);
  EXPECT_EQ(*FindStateValue(state, "windows.charScriptPlayer.open"), false);
  EXPECT_EQ(*FindStateValue(state, "popups.0.name"), "WarningDialog");
  EXPECT_EQ(*FindStateValue(state, "store.a.b"), 1);
  EXPECT_EQ(FindStateValue(state, "popups.1"), nullptr);
  // A negative index finds nothing, just like one past the end; it does not count from the back.
  EXPECT_EQ(FindStateValue(state, "popups.-1"), nullptr);
  EXPECT_EQ(FindStateValue(state, "windows.nothing"), nullptr);
}

TEST(ScriptValuesTest, ComparesWholeNumbersExactlyAndRefusesOrderingTexts) {
  struct Case {
    Json actual;
    const char* op;
    Json expected;
    bool holds;
  };
  // The value is 2^53 + 1. As doubles, it and big - 1 would both be 2^53, so the "!=" and ">"
  // cases fail if the comparison goes through double.
  const std::int64_t big = 9007199254740993;  // not exact as a double
  const Case cases[] = {
      {big, "==", big, true},      {big, "!=", big - 1, true},  {big, ">", big - 1, true},
      {10050, "==", 10050, true},  {10050, "<", 10000, false},  {0.5, "<=", 1, true},
      {"WarningDialog", "==", "WarningDialog", true}, {true, "!=", false, true}, {nullptr, "==", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DumpJson(c.actual) + " " + c.op + " " + DumpJson(c.expected));
    EXPECT_EQ(CompareStateValues(c.actual, c.op, c.expected), c.holds);
  }
  // Equality works on texts, but ordering them is a script error rather than a false result.
  EXPECT_THROW(CompareStateValues(Json("a"), "<", Json("b")), ScriptError);
  EXPECT_THROW(CompareStateValues(Json(1), "=~", Json(1)), ScriptError);
}

TEST(ScriptValuesTest, ExpectedValuesAndFloatsReadAsWritten) {
  EXPECT_EQ(ParseExpectedValue("null"), nullptr);
  EXPECT_EQ(ParseExpectedValue("\"a b\""), "a b");
  EXPECT_EQ(ParseExpectedValue("GameScene"), "GameScene");
  EXPECT_EQ(ParseExpectedValue("-3"), -3);
  // A float must print with its own shortest digits. Widened to double first, 0.05f would come out
  // as 0.05000000074505806.
  EXPECT_EQ(DumpJson(FloatJson(1.0f / 30.0f)), "0.033333335");
  EXPECT_EQ(DumpJson(FloatJson(0.05f)), "0.05");
}

}  // namespace
}  // namespace stall
