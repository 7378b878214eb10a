/*
 * Checks the parser that cuts tagged text into runs, each with its colour, size and a flag for a
 * line break after it. Opening tags stack up and a closing tag brings back the style before it; a
 * tag that is malformed, unknown or closes nothing stays in the text as written. StripRichText
 * must give the same text as the joined runs, which the last test tries on random strings.
 */
#include "engine/text/RichText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace stall {
namespace {

// Spreads each byte over 0 to 1: an alpha of 0x80 becomes 128 / 255, about 0.502.
Color Hex(unsigned rgb, unsigned alpha = 0xFF) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Flattens runs to strings with "|" for a line break after the run, so text, splits and breaks are
// compared in one go.
std::vector<std::string> Texts(const std::vector<TextRun>& runs) {
  std::vector<std::string> texts;
  for (const TextRun& run : runs) texts.push_back(run.text + (run.lineBreakAfter ? "|" : ""));
  return texts;
}

// The three colour channels differ, so a swapped channel or a wrong fallback colour shows up in
// the comparison.
const Color kBase{0.5f, 0.25f, 0.125f, 1.0f};

TEST(RichTextTest, PlainTextIsOneRunInTheBaseColour) {
  const auto runs = ParseRichText("현재 구독자수", kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "현재 구독자수");
  // The colour is filled in even without a tag; this flag tells an inherited base colour from one
  // set by a tag.
  EXPECT_FALSE(runs[0].hasColor);
  ExpectColor(runs[0].color, kBase);
  EXPECT_EQ(runs[0].sizeScale, 1.0f);
  // Zero means that no absolute size is set.
  EXPECT_EQ(runs[0].sizeAbsolute, 0.0f);
  EXPECT_FALSE(runs[0].lineBreakAfter);
  EXPECT_TRUE(ParseRichText("").empty());
}

TEST(RichTextTest, ColourTagsSwitchAndNest) {
  // A tag that is not closed holds to the end of the text.
  const auto open = ParseRichText("떡볶이 클리어 횟수 <color=#A6FF5E>12회", kBase);
  ASSERT_EQ(Texts(open), (std::vector<std::string>{"떡볶이 클리어 횟수 ", "12회"}));
  EXPECT_FALSE(open[0].hasColor);
  EXPECT_TRUE(open[1].hasColor);
  ExpectColor(open[1].color, Hex(0xA6FF5E));

  // The first closing tag returns to red and the second to the base colour, where hasColor is
  // false again.
  const auto nested = ParseRichText("a<color=red>b<color=#0000ff>c</color>d</color>e", kBase);
  ASSERT_EQ(Texts(nested), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  ExpectColor(nested[0].color, kBase);
  ExpectColor(nested[1].color, Hex(0xFF0000));
  ExpectColor(nested[2].color, Hex(0x0000FF));
  ExpectColor(nested[3].color, Hex(0xFF0000));
  ExpectColor(nested[4].color, kBase);
  EXPECT_FALSE(nested[4].hasColor);

  const auto twoOpen = ParseRichText("<color=#F7CF6B>25% <color=#ffffff>MAX Buff", kBase);
  ASSERT_EQ(Texts(twoOpen), (std::vector<std::string>{"25% ", "MAX Buff"}));
  ExpectColor(twoOpen[0].color, Hex(0xF7CF6B));
  ExpectColor(twoOpen[1].color, Hex(0xFFFFFF));
}

TEST(RichTextTest, ColourForms) {
  // Eight digits carry the alpha last, quotes are accepted and case does not matter. The named
  // green is the darker 0x008000, not 0x00FF00.
  const std::vector<std::pair<const char*, Color>> forms = {
      {"<color=#FF000080>x", Hex(0xFF0000, 0x80)},
      {"<color=#a6ff5e>x", Hex(0xA6FF5E)},
      {"<color=\"#00FF00\">x", Hex(0x00FF00)},
      {"<COLOR=White>x", Hex(0xFFFFFF)},
      {"<color=black>x", Hex(0x000000)},
      {"<color=yellow>x", Hex(0xFFFF00)},
      {"<color=green>x", Hex(0x008000)},
      {"<color=blue>x", Hex(0x0000FF)},
  };
  for (const auto& [text, color] : forms) {
    SCOPED_TRACE(text);
    const auto runs = ParseRichText(text, kBase);
    ASSERT_EQ(Texts(runs), std::vector<std::string>{"x"});
    ExpectColor(runs[0].color, color);
  }
}

TEST(RichTextTest, SizeTagsAndBreaks) {
  // The guest title as the guest window fills it: "\n" written as backslash and n.
  const auto runs = ParseRichText("철수 <size=80%>(Lv.03)\\n<size=80%>요리사</size></size>끝");
  ASSERT_EQ(Texts(runs), (std::vector<std::string>{"철수 ", "(Lv.03)|", "요리사", "끝"}));
  EXPECT_EQ(runs[0].sizeScale, 1.0f);
  EXPECT_FLOAT_EQ(runs[1].sizeScale, 0.8f);
  // Nested percentages do not multiply: 80% inside 80% stays 0.8 and does not become 0.64.
  EXPECT_FLOAT_EQ(runs[2].sizeScale, 0.8f);
  EXPECT_EQ(runs[3].sizeScale, 1.0f);

  const auto absolute = ParseRichText("<size=40>big<size=12.5%>tiny</size></size>plain");
  ASSERT_EQ(Texts(absolute), (std::vector<std::string>{"big", "tiny", "plain"}));
  EXPECT_EQ(absolute[0].sizeAbsolute, 40.0f);
  EXPECT_FLOAT_EQ(absolute[1].sizeScale, 0.125f);
  // A percentage inside an absolute size replaces it, so the 40 is not carried into the inner run.
  EXPECT_EQ(absolute[1].sizeAbsolute, 0.0f);
  EXPECT_EQ(absolute[2].sizeAbsolute, 0.0f);
  EXPECT_EQ(absolute[2].sizeScale, 1.0f);
}

TEST(RichTextTest, LineBreaksKeepEmptyLinesAndStyle) {
  // An empty line becomes a run without text that still carries its break, while a break at the
  // very end adds no empty run. "\r\n" counts as one break, and a backslash not followed by n is
  // kept.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"a\nb", {"a|", "b"}},
      {"a\\nb", {"a|", "b"}},
      {"a\r\nb", {"a|", "b"}},
      {"\nx", {"|", "x"}},
      {"a\n\nb", {"a|", "|", "b"}},
      {"a\n", {"a|"}},
      {"a\\", {"a\\"}},
      {"a\\tb", {"a\\tb"}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Texts(ParseRichText(text)), expected);
  }
  // A colour stays open across the break.
  const auto runs = ParseRichText("<color=red>a\nb", kBase);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].hasColor);
  ExpectColor(runs[1].color, Hex(0xFF0000));
}

TEST(RichTextTest, MalformedAndUnknownTagsStayAsText) {
  // Hex colours of five or seven digits, sizes that are zero, negative or written with an
  // exponent, and closing tags with nothing open all count as text.
  const std::vector<const char*> literal = {
      "<color=#GG0000>x", "<color=#12345>x", "<color=#1234567>x", "<color=>x",  "<color=purple>x",
      "<colour=red>x",    "<size=abc>x",     "<size=-5>x",        "<size=0%>x", "<size=1e3>x",
      "<b>bold</b>",      "a < b > c",       "</color>x",         "</size>x",   "<color=red",
      "<",                "<>",              "x <3",
  };
  for (const char* text : literal) {
    SCOPED_TRACE(text);
    const auto runs = ParseRichText(text, kBase);
    // A rejected tag does not split the text either.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, text);
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[0].sizeScale, 1.0f);
  }
  // A bad tag beside a good one: only the good one applies.
  const auto mixed = ParseRichText("<<color=red>x</color></color>", kBase);
  // The first "<" is text, the tag right after it applies to x, and the second closing tag finds
  // nothing open and stays.
  ASSERT_EQ(Texts(mixed), (std::vector<std::string>{"<", "x", "</color>"}));
  EXPECT_TRUE(mixed[1].hasColor);
  EXPECT_FALSE(mixed[2].hasColor);
}

TEST(RichTextTest, StripKeepsTextAndBreaks) {
  // The backslash and n written in the source text come out as a real line break.
  EXPECT_EQ(StripRichText("a<color=red>b</color>\\nc<size=80%>d"), "ab\ncd");
  EXPECT_EQ(StripRichText("<color=#F5CA65>MAX</color> 5%\n\n<b>x</b>"), "MAX 5%\n\n<b>x</b>");
  EXPECT_EQ(StripRichText(""), "");
}

TEST(RichTextTest, ArbitraryBytesNeverBreakIt) {
  // Made mostly of characters that occur in tags, sizes and breaks, so random strings often come
  // close to valid tags.
  const std::string alphabet = "<>/=#%\\n\r\n colorsize0123456789abcdefABCDEF\"";
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // Lengths run from 0 to 39, so empty text is tried too.
    const int length = static_cast<int>(random() % 40);
    for (int j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
    const auto runs = ParseRichText(text);
    std::string joined;
    for (const TextRun& run : runs) {
      // Breaks are reported through the flag, so no newline may be left inside a run.
      EXPECT_EQ(run.text.find('\n'), std::string::npos) << text;
      joined += run.text + (run.lineBreakAfter ? "\n" : "");
    }
    EXPECT_EQ(StripRichText(text), joined);
  }
}

}  // namespace
}  // namespace stall
