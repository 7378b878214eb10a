// Where lines break, for both renderers: at blanks; a word wider than its line after the last code
// point that fits; never inside a code point; explicit breaks always.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"

namespace stall {
namespace {

// Every code point 10 units wide (a stray byte too), blanks included.
class TenPerCodePoint : public TextMeasure {
 public:
  // Counts the bytes that do not continue a UTF-8 code point, those whose top two bits are not 10.
  // "안녕" is six bytes but two code points, so 20 wide; the cut-off "\xEA\xB0" has one lead byte,
  // so 10. The run is ignored, so a size tag changes no width here.
  float Width(const TextRun&, std::string_view text) override {
    ++calls;
    float w = 0.0f;
    for (const char c : text) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) w += 10.0f;
    }
    return w;
  }
  // Lets a test check how often the breaker measures, not just where it breaks.
  int calls = 0;
};

// Each line as its pieces' texts, "|" between pieces of different runs.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string text;
    // A line owns the half-open range firstPiece to endPiece of layout.pieces, and a piece's begin
    // and end are byte offsets into its run's text. A line with no pieces comes out as "", which
    // is how the cases spell an empty line.
    for (std::uint32_t i = line.firstPiece; i < line.endPiece; ++i) {
      const TextPiece& p = layout.pieces[i];
      if (i > line.firstPiece) text += '|';
      text += runs[p.run].text.substr(p.begin, p.end - p.begin);
    }
    lines.push_back(text);
  }
  return lines;
}

// One row of the table. The name also becomes the test's name, so it must be unique and made of
// letters, digits and underscores. The width is in units of 10 a code point: 35 holds three.
struct BreakCase {
  const char* name;
  const char* rich;
  float width;
  bool wrap;
  std::vector<std::string> lines;
};

class LineBreakerCases : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerCases, BreaksWhereExpected) {
  const BreakCase& c = GetParam();
  const std::vector<TextRun> runs = ParseRichText(c.rich);
  TenPerCodePoint measure;
  TextLayout layout;
  LineBreaker::Break(runs, c.width, c.wrap, measure, layout);
  EXPECT_EQ(Lines(runs, layout), c.lines);
  for (const TextLine& line : layout.lines) {
    // No wrapped line leaves a box that holds a code point.
    if (c.wrap && c.width >= 10.0f) {
      // The width must leave out a blank dropped at the break: "aaa " measures 40 in a box of 30,
      // and its line "aaa" may report no more than 30.
      EXPECT_LE(line.width, c.width) << c.name;
    }
  }
}

// Rows can be checked by counting code points. In wide_word_then_more_words a line holds five:
// "abcde" fills the first, and the rest, "fg", shares the next with " hi", 50 in all. In
// a_word_across_runs_moves_down_whole, "xx aabb" would take 70 of 60, so the whole word moves down
// and fits exactly. A code point wider than its line still gets a line to itself, so breaking
// always advances. A width of 0 turns wrapping off even with wrap set.
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreakerCases,
    ::testing::Values(
        BreakCase{"fits", "ab cd", 100.0f, true, {"ab cd"}},
        BreakCase{"fits_exactly", "ab cd", 50.0f, true, {"ab cd"}},
        BreakCase{"breaks_at_the_last_blank_that_fits", "aaa bbb ccc", 70.0f, true, {"aaa bbb", "ccc"}},
        BreakCase{"trailing_blank_may_overhang", "aaa ", 30.0f, true, {"aaa"}},
        BreakCase{"explicit_break", "ab\ncd", 100.0f, true, {"ab", "cd"}},
        BreakCase{"explicit_break_without_wrap", "ab\ncd", 10.0f, false, {"ab", "cd"}},
        BreakCase{"empty_line_between_breaks", "a\n\nb", 100.0f, true, {"a", "", "b"}},
        BreakCase{"word_wider_than_its_line", "abcdefghij", 35.0f, true, {"abc", "def", "ghi", "j"}},
        BreakCase{"wide_word_starts_its_own_line", "ab abcdefgh", 50.0f, true, {"ab", "abcde", "fgh"}},
        BreakCase{"wide_word_then_more_words", "abcdefg hi jk", 50.0f, true, {"abcde", "fg hi", "jk"}},
        BreakCase{"one_code_point_wider_than_the_line", "ab", 5.0f, true, {"a", "b"}},
        BreakCase{"korean_at_blanks", "안녕 하세요", 40.0f, true, {"안녕", "하세요"}},
        BreakCase{"korean_word_wider_than_its_line", "가나다라마바", 25.0f, true, {"가나", "다라", "마바"}},
        BreakCase{"korean_fits_whole", "가나다 라마", 60.0f, true, {"가나다 라마"}},
        BreakCase{"cut_off_code_point_stays_whole", "ab\xEA\xB0", 20.0f, true, {"ab", "\xEA\xB0"}},
        BreakCase{"next_run_breaks_at_its_blank", "ab<color=#FF0000> cd</color>", 40.0f, true, {"ab", "cd"}},
        BreakCase{"runs_share_a_line", "ab<color=#FF0000>cd</color>", 40.0f, true, {"ab|cd"}},
        // A colour change inside a word is no place to break: the word goes down whole.
        BreakCase{"a_word_across_runs_moves_down_whole", "xx aa<color=#FF0000>bb</color>cc", 60.0f, true,
                  {"xx", "aa|bb|cc"}},
        BreakCase{"a_word_across_runs_after_a_blank_run", "xx <color=#FF0000>aa</color>bb cc", 50.0f, true,
                  {"xx", "aa|bb", "cc"}},
        BreakCase{"a_line_keeps_no_blank_at_its_end", "aa <color=#FF0000>bbbb</color>", 40.0f, true, {"aa", "bbbb"}},
        BreakCase{"one_word_across_runs_breaks_where_it_must", "aa<color=#FF0000>bbbb</color>", 40.0f, true,
                  {"aa", "bbbb"}},
        BreakCase{"a_leading_blank_is_no_word_to_move", "a\n<color=#FF0000> bb</color>cccc", 40.0f, true,
                  {"a", " bb", "cccc"}},
        BreakCase{"no_wrap_keeps_one_line", "aaa bbb ccc", 30.0f, false, {"aaa bbb ccc"}},
        BreakCase{"no_width_keeps_one_line", "aaa bbb ccc", 0.0f, true, {"aaa bbb ccc"}},
        BreakCase{"empty_text", "", 100.0f, true, {""}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

TEST(LineBreakerTest, PiecesKnowWhereTheyStandOnTheirLine) {
  const std::vector<TextRun> runs = ParseRichText("ab<color=#FF0000>cd ef</color>");
  TenPerCodePoint measure;
  TextLayout layout;
  // "ab" and "cd" fill the 40 units exactly and "ef" moves down. That gives three pieces from two
  // runs: "ab" from run 0, then "cd" and "ef" from run 1.
  LineBreaker::Break(runs, 40.0f, true, measure, layout);
  ASSERT_EQ(layout.lines.size(), 2u);
  ASSERT_EQ(layout.pieces.size(), 3u);
  EXPECT_EQ(layout.pieces[1].run, 1);
  // x counts from the start of the piece's own line: "cd" stands after the 20 units of "ab", and
  // "ef" on the next line starts again at 0.
  EXPECT_FLOAT_EQ(layout.pieces[1].x, 20.0f);
  EXPECT_FLOAT_EQ(layout.pieces[1].width, 20.0f);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 40.0f);
  EXPECT_FLOAT_EQ(layout.pieces[2].x, 0.0f);
  EXPECT_FLOAT_EQ(layout.lines[1].width, 20.0f);
}

TEST(LineBreakerTest, AnEmptyLineTakesItsHeightFromTheRunThatEndedOnIt) {
  // Parsed into three runs: "a" with its break, the half-size break, and "b". The middle line has
  // no text of its own, so emptyRun names run 1, whose scale of 0.5 then sets its height.
  const std::vector<TextRun> runs = ParseRichText("a\n<size=50%>\n</size>b");
  TenPerCodePoint measure;
  TextLayout layout;
  LineBreaker::Break(runs, 100.0f, true, measure, layout);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[1].emptyRun, 1);
  EXPECT_FLOAT_EQ(runs[layout.lines[1].emptyRun].sizeScale, 0.5f);
  // The explicit break adds no piece of its own: the first line holds just "a".
  EXPECT_EQ(layout.lines[0].endPiece - layout.lines[0].firstPiece, 1u);
}

TEST(LineBreakerTest, TextThatFitsIsMeasuredOnceARun) {
  const std::vector<TextRun> runs = ParseRichText("12,345<color=#FF0000>원</color>");
  TenPerCodePoint measure;
  TextLayout layout;
  LineBreaker::Break(runs, 500.0f, true, measure, layout);
  // One call for "12,345" and one for "원", 70 units of the 500. A breaker that measured word by
  // word, or again after finding that the text fits, could give the same lines but would raise
  // this count.
  EXPECT_EQ(measure.calls, 2);
}

}  // namespace
}  // namespace stall
