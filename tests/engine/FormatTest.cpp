/*
 * Pins the text that a .NET-style formatter produces, mostly through tables of format, arguments
 * and expected output. ExpectTable sends each row through Run, which rebuilds the argument list
 * and calls Format, and reports a FormatError as a failure of that row. The remaining tests call
 * Format directly for round trips, argument types and errors, or check FormatTo, FormatGrouped and
 * AppendGrouped, which append to a string or skip the format text. Expected digits depend on
 * whether a value is an int, a 64-bit integer, a float or a double, so the literal types in the
 * rows matter.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace stall {
namespace {

// The magnitude of this value does not fit in int64, so code that simply negates a negative number
// overflows on it; that is why it recurs in the tables.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// One table row. Run passes on at most three arguments, so a row with more needs another case
// there.
struct Case {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

// initializer_list cannot be built from a vector, so the table goes through up to three args.
std::string Run(const Case& c) {
  const auto& a = c.args;
  // The default branch reads a[0] to a[2], so it relies on the vector holding at least three
  // elements when it gets there.
  switch (a.size()) {
    case 0: return Format(c.format, {});
    case 1: return Format(c.format, {a[0]});
    case 2: return Format(c.format, {a[0], a[1]});
    default: return Format(c.format, {a[0], a[1], a[2]});
  }
}

// Catching inside the loop keeps one throwing row from hiding the results of the rows after it,
// and the trace names the row's format.
void ExpectTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    try {
      EXPECT_EQ(Run(c), c.expected);
    } catch (const FormatError& e) {
      ADD_FAILURE() << "threw: " << e.what();
    }
  }
}

// The number after D is a minimum digit count that leaves out the sign: -5 with D2 is "-05", and
// D25 puts six zeros before the 19 digits of kMin. Longer numbers are not cut, as 123 with D2
// shows.
TEST(FormatTest, IntegersPlainAndD) {
  ExpectTable({
      {"{0}", {0}, "0"},
      {"{0}", {-5}, "-5"},
      {"{0}", {kMax}, "9223372036854775807"},
      {"{0}", {kMin}, "-9223372036854775808"},
      {"{0:D2}", {5}, "05"},
      {"{0:D2}", {0}, "00"},
      {"{0:D2}", {-5}, "-05"},
      {"{0:D2}", {123}, "123"},
      {"x{0:D2}", {7}, "x07"},
      {"st{0:D2}_start", {1}, "st01_start"},
      {"{0:D}", {kMin}, "-9223372036854775808"},
      {"{0:D25}", {kMin}, "-0000009223372036854775808"},
      {"{0:d3}", {kMax}, "9223372036854775807"},
      {"{0:X}", {255}, "FF"},
      {"{0:x4}", {255}, "00ff"},
      {"{0:X}", {kMin}, "8000000000000000"},
  });
}

// "X" shows two's complement at the width the caller passed, as .NET does for int and long.
TEST(FormatTest, HexKeepsEachArgumentsWidth) {
  // An int -1 gives 8 hex digits and an int64 -1 gives 16, so the argument must remember its
  // original width. Padding beyond that width uses zeros, not F: -2 with X10 is "00FFFFFFFE".
  ExpectTable({
      {"{0:X}", {-1}, "FFFFFFFF"},
      {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:x}", {std::numeric_limits<std::int32_t>::min()}, "80000000"},
      {"{0:X10}", {-2}, "00FFFFFFFE"},
      {"{0:X}/{1:X}", {-16, std::int64_t{-16}}, "FFFFFFF0/FFFFFFFFFFFFFFF0"},
      {"{0:X}", {std::numeric_limits<std::int32_t>::max()}, "7FFFFFFF"},
      {"{0:D}", {std::numeric_limits<std::int32_t>::min()}, "-2147483648"},
  });
}

// N without a number means two decimals. P multiplies by 100 before printing, so 1 becomes "100
// %". The exponent has at least three digits under E but two under G, as "1.23E+004" and "1.2E+02"
// show.
TEST(FormatTest, GroupedAndFixedIntegers) {
  ExpectTable({
      {"{0:N0}", {0}, "0"},
      {"{0:N0}", {999}, "999"},
      {"{0:N0}", {1000}, "1,000"},
      {"{0:N0}", {-1234}, "-1,234"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N0}", {kMax}, "9,223,372,036,854,775,807"},
      {"{0:N0}", {kMin}, "-9,223,372,036,854,775,808"},
      {"{0:N}", {1234}, "1,234.00"},
      {"{0:N2}", {-1234}, "-1,234.00"},
      {"+ {0:N0}", {static_cast<long long>(1500000)}, "+ 1,500,000"},
      {"{0:F3}", {5}, "5.000"},
      {"{0:F0}", {kMin}, "-9223372036854775808"},
      {"{0:P0}", {1}, "100 %"},
      {"{0:E2}", {12345}, "1.23E+004"},
      {"{0:G2}", {123}, "1.2E+02"},
  });
}

// A comma after the last digit place divides by 1000, so 12500 under "0," is 12.5 and rounds to
// 13, while a comma between digit places groups. Surplus digits go to the first place: 12345 under
// "##-##" is "123-45". Sections are positive;negative;zero, and a negative section of its own
// prints no automatic minus sign. The zero section is chosen after rounding. Percent and per mille
// signs multiply together: 1 becomes 1 * 100 * 1000.
TEST(FormatTest, CustomPatterns) {
  ExpectTable({
      {"{0:#,##0}", {0}, "0"},
      {"{0:#,##0}", {12}, "12"},
      {"{0:#,##0}", {1234567}, "1,234,567"},
      {"{0:#,##0}", {-1234}, "-1,234"},
      {"{0:#,##0}", {kMin}, "-9,223,372,036,854,775,808"},
      {"{0:#,##0}", {kMax}, "9,223,372,036,854,775,807"},
      {"{0:#,##0}", {1234.5}, "1,235"},
      {"{0:#,##0}", {-0.4}, "-0"},  // .NET Core keeps the sign of a negative double
      {"{0:#,##0}%", {150}, "150%"},
      {"{0:0000}", {42}, "0042"},
      {"{0:#}", {0}, ""},
      {"{0:00-00}", {1234}, "12-34"},
      {"{0:##-##}", {12345}, "123-45"},
      {"{0:0.00}", {2.5}, "2.50"},
      {"{0:0.##}", {2.5}, "2.5"},
      {"{0:.00}", {12.5}, "12.50"},
      {"{0:0.00}", {1.005}, "1.01"},  // custom patterns see 15 significant digits first
      {"{0:0,}", {12345}, "12"},
      {"{0:0,}", {12500}, "13"},
      {"{0:#,##0,}", {1234567}, "1,235"},
      {"{0:0%}", {5}, "500%"},
      {"{0:0‰}", {5}, "5000‰"},
      {"{0:0.0‰}", {0.0123}, "12.3‰"},
      {"{0:0%‰}", {1}, "100000%‰"},      // each sign scales
      {"{0:0'‰'}", {5}, "5‰"},           // quoted: a plain character
      {"{0:0\\‰}", {5}, "5‰"},          // escaped: the same
      {"{0:#,##0‰;(#‰)}", {-2.5}, "(2500‰)"},
      {"{0:#;(#);zero}", {5}, "5"},
      {"{0:#;(#);zero}", {-5}, "(5)"},
      {"{0:#;(#);zero}", {0}, "zero"},
      {"{0:0;;zero}", {-5}, "-5"},  // an empty section falls back to the first
      {"{0:0.0;neg;zero}", {0.01}, "zero"},  // rounds to zero, so the zero section
      {"{0:'#'0}", {7}, "#7"},
      {"{0:\\#0}", {7}, "#7"},
      {"{0:abc}", {7}, "abc"},
  });
}

// Rounding looks at the exact binary value, and only a true tie goes away from zero: 0.125 is
// exact and becomes 0.13, while 1.005 is stored slightly below the tie and becomes 1.00. The
// custom pattern "0.00" turns the same 1.005 into 1.01, because it first cuts the value to 15
// digits and so creates a tie. Sharing one rounding path between the two would break one of the
// tables.
TEST(FormatTest, DoublesFixedRoundHalfAwayFromZero) {
  ExpectTable({
      {"{0:F3}", {1.5}, "1.500"},
      {"{0:F3}", {12.3456}, "12.346"},
      {"{0:F3}", {-12.3456}, "-12.346"},
      {"{0:F3}", {0.0005}, "0.001"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:F0}", {-2.5}, "-3"},
      {"{0:F0}", {0.5}, "1"},
      {"{0:F2}", {0.125}, "0.13"},   // exact tie
      {"{0:F2}", {1.005}, "1.00"},   // really 1.00499999999999989...
      {"{0:F3}", {0.0}, "0.000"},
      {"{0:F2}", {-0.001}, "-0.00"},
      {"{0:F3}", {3.25f}, "3.250"},
      {"{0:F3}", {0.1f}, "0.100"},
      {"{0:F10}", {1.1f}, "1.1000000238"},  // a float's exact value
      {"{0:F3}%", {99.9995}, "99.999%"},    // just below the tie in binary
      {"{0:F1}", {9.96}, "10.0"},
      {"{0:N2}", {1234567.891}, "1,234,567.89"},
      {"{0:N0}", {2.5}, "3"},
      {"{0:N0}", {1e20}, "100,000,000,000,000,000,000"},
      {"{0:N0}", {-999.5}, "-1,000"},
      {"{0:E3}", {-0.00012345}, "-1.234E-004"},  // really -1.23449999...E-004
      {"{0:E3}", {-0.000123456}, "-1.235E-004"},
  });
}

TEST(FormatTest, DoublesShortestRoundTrip) {
  ExpectTable({
      {"{0}", {0.1}, "0.1"},
      {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
      {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
      {"{0}", {2.0}, "2"},
      {"{0}", {-60.0}, "-60"},
      {"{0}", {-0.0}, "-0"},
      {"{0}", {123456789012345.0}, "123456789012345"},
      {"{0}", {1e15}, "1E+15"},
      {"{0}", {1234567890123456.0}, "1234567890123456"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {0.00001}, "1E-05"},
      {"{0}", {1.5e300}, "1.5E+300"},
      {"{0}", {5e-324}, "5E-324"},
      {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {1234567.0f}, "1234567"},
      {"{0}", {1e7f}, "1E+07"},
      {"{0}", {std::nan("")}, "NaN"},
      {"{0:F3}", {std::numeric_limits<double>::infinity()}, "Infinity"},
      {"{0:#,##0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
  });
}

// A value that is not finite prints its name whatever the format, even one refused for finite floats.
TEST(FormatTest, NotFiniteIgnoresTheFormat) {
  // D and X refuse finite floating-point values, and N100 is above the precision limit of 99, so
  // these rows pass only if the value is tested for being finite before the format can be refused.
  const double inf = std::numeric_limits<double>::infinity();
  ExpectTable({
      {"{0:D}", {std::nan("")}, "NaN"},
      {"{0:X8}", {std::nanf("")}, "NaN"},
      {"{0:D2}", {-inf}, "-Infinity"},
      {"{0:x}", {static_cast<float>(inf)}, "Infinity"},
      {"{0:0E+0}", {std::nan("")}, "NaN"},
      {"{0:N100}", {inf}, "Infinity"},
  });
}

// Where .NET runtimes disagree, the formatter follows .NET Core 3.0 and later (docs/formatting.md):
// standard formats round the exact binary value, "{0}" prints the shortest digits that read back,
// and a negative value keeps its sign when it rounds to zero. .NET Framework first cut a double to
// 15 significant digits (a float to 7) and dropped that sign; each row here is one where it differs.
TEST(FormatTest, FollowsTheNetCoreGeneration) {
  // Only core is compared with the formatter's output. The framework column records the other
  // result and must differ from core, which keeps rows that show no difference out of the table.
  struct Generation {
    const char* format;
    FormatArg arg;
    const char* core;
    const char* framework;
  };
  const Generation cases[] = {
      {"{0:F2}", {1.005}, "1.00", "1.01"},  // 1.00499999999999989...
      {"{0:F1}", {0.15}, "0.1", "0.2"},     // 0.14999999999999999...
      {"{0}", {16777216.0f}, "16777216", "1.677722E+07"},
      {"{0:F2}", {-0.001}, "-0.00", "0.00"},
      {"{0:N0}", {-0.0}, "-0", "0"},
      {"{0}", {0.1 + 0.2}, "0.30000000000000004", "0.3"},
  };
  for (const Generation& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Format(c.format, {c.arg}), c.core);
    EXPECT_STRNE(c.core, c.framework) << "a row where both generations agree pins nothing";
  }
}

TEST(FormatTest, ShortestDigitsReadBackExactly) {
  // The fixed seed makes each run try the same values, so a failure can be repeated.
  std::mt19937_64 random(12345);
  for (int i = 0; i < 2000; ++i) {
    double value;
    const std::uint64_t bits = random();
    static_assert(sizeof value == sizeof bits);
    // Random bits, rather than random numbers in a range, reach all magnitudes, including very
    // small and very large exponents.
    std::memcpy(&value, &bits, sizeof value);
    // NaN and the infinities print as names, not digits. Their exponent bits are all ones, which
    // is about one pattern in 2048, so nearly all rounds still test something.
    if (!std::isfinite(value)) continue;
    const std::string text = Format("{0}", {value});
    double back = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    // Parsing has to consume the whole text; stopping early would mean that the output holds
    // something that is not part of the number.
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    // Comparing bytes also catches a lost sign on zero, since -0.0 == 0.0 is true.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

// A positive width pads on the left, a negative one on the right, and neither cuts longer text.
// Width applies after the specifier: 7 with "{0,5:D2}" becomes "07" and then "   07". Outside a
// placeholder a doubled brace is one literal brace, so "{{{0}}}" reads as a literal brace, the
// placeholder, and another literal brace.
TEST(FormatTest, TextsAlignmentAndBraces) {
  ExpectTable({
      {"{0:D2}", {"abc"}, "abc"},  // a text takes no numeric format
      {"{0:#,##0}", {std::string("12")}, "12"},
      {"{0,5}", {"ab"}, "   ab"},
      {"{0,-5}|", {"ab"}, "ab   |"},
      {"{0,5:D2}", {7}, "   07"},
      {"{0,-6:N0}|", {1234}, "1,234 |"},
      {"{0,2}", {12345}, "12345"},
      {"{0,3}", {"한글"}, " 한글"},  // width counts characters, not bytes
      {"{0 , 4}", {1}, "   1"},
      {"{{{0}}}", {5}, "{5}"},
      // A doubled brace inside a specifier belongs to the specifier: "N0}" is a custom pattern.
      {"{0:N0}}}", {7}, "N7}"},
      {"{0:0}}}}}", {7}, "7}}"},
      {"{0:{{0}}}", {7}, "{7}"},
      {"{0,4:0}}}|", {7}, "  7}|"},
      {"{0:D2}}}", {"text"}, "text"},
      {"{{}}", {}, "{}"},
      {"a{{0}}", {}, "a{0}"},
      {"{1}-{0}-{1}", {1, 2}, "2-1-2"},
      {"₩{0:N0} ( <color=#F3C720>{1:#,##0}% <color=#FFFFFF>버프 )", {"1만 ", 25}, "₩1만  ( <color=#F3C720>25% <color=#FFFFFF>버프 )"},
      {"{0} <size=80%>(Lv.{1:D2})\\n<size=80%>{2}", {"철수", 3, "요리사"}, "철수 <size=80%>(Lv.03)\\n<size=80%>요리사"},
      {"no placeholders", {}, "no placeholders"},
      {"", {}, ""},
  });
}

// int64_t is an alias of either long or long long, depending on the platform, and the other stays
// a separate type of its own. This test stops compiling if one of them has no unambiguous
// conversion to FormatArg.
TEST(FormatTest, ArgumentTypesAllConvert) {
  const std::int64_t fixed = 5;
  const long long wide = 6;
  const long plain = 7;
  const int small = 8;
  EXPECT_EQ(Format("{0}{1}{2}", {fixed, wide, plain}), "567");
  EXPECT_EQ(Format("{0}", {small}), "8");
}

// Each pair holds a faulty format and a fragment of the reason expected in the message. Every
// format gets exactly one argument, which is why "{1}" is already out of range.
TEST(FormatTest, ErrorsNameTheFormat) {
  const std::vector<std::pair<const char*, const char*>> bad = {
      {"{1}", "has no argument"},
      {"value {0", "not closed"},
      {"{", "starts with an argument number"},
      {"}", "lone '}'"},
      {"a } b", "lone '}'"},
      {"{a}", "starts with an argument number"},
      {"{-1}", "starts with an argument number"},
      {"{ 0}", "starts with an argument number"},
      {"{0,}", "alignment needs a number"},
      {"{0,x}", "alignment needs a number"},
      {"{0,5000000}", "alignment too large"},
      {"{99999999999999999999}", "argument number too large"},
      {"{0:D{1}}", "'{' inside"},
      {"{0:0}}}} {1}", "'{' inside"},  // the "}}" after the pattern still belongs to it
      {"{0:N100}", "precision above 99"},
      {"{0:Q}", "unknown format specifier"},
      {"{0:0E+0}", "exponent"},
      {"{0x}", "not closed"},
  };
  for (const auto& [format, why] : bad) {
    SCOPED_TRACE(format);
    try {
      Format(format, {1});
      ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
      const std::string message = e.what();
      // The message must quote the whole format, so that a faulty text can be found from the error
      // alone.
      EXPECT_NE(message.find(std::string("\"") + format + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(why), std::string::npos) << message;
    }
  }
  // These formats are valid for integers; the type of the argument is what gets them refused.
  EXPECT_THROW(Format("{0:D2}", {1.5}), FormatError);
  EXPECT_THROW(Format("{0:X}", {1.5f}), FormatError);
  EXPECT_THROW(Format("{0}", {}), FormatError);
}

TEST(FormatTest, FormatToAppendsInPlaceAndKeepsOutOnError) {
  std::string out = "HP ";
  // With this room reserved, appending needs no new buffer, so an unchanged data pointer below
  // shows that the text was written in place rather than built elsewhere and swapped in.
  out.reserve(256);
  const char* storage = out.data();
  FormatTo(out, "{0:N0}/{1:D2}", {1234567, 5});
  EXPECT_EQ(out, "HP 1,234,567/05");
  EXPECT_EQ(out.data(), storage);  // room was there, so nothing was reallocated

  // The first placeholder is valid and the second has no argument, so text may already have been
  // appended when the error is found; out must still end up as it was before the call.
  EXPECT_THROW(FormatTo(out, " {0:N0} {1}", {42}), FormatError);
  EXPECT_EQ(out, "HP 1,234,567/05");
}

TEST(FormatTest, GroupedMatchesN0) {
  // The values sit on both sides of where a separator appears, such as 999 and 1000, and include
  // both ends of the int64 range.
  for (const std::int64_t v : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{999}, std::int64_t{1000},
                               std::int64_t{-99999}, std::int64_t{100000}, kMin, kMax}) {
    EXPECT_EQ(FormatGrouped(v), Format("{0:N0}", {v}));
  }
  EXPECT_EQ(FormatGrouped(99999), "99,999");
  EXPECT_EQ(FormatGrouped(kMin), "-9,223,372,036,854,775,808");
  std::string out = "x";
  AppendGrouped(out, -1234567);
  EXPECT_EQ(out, "x-1,234,567");
}

}  // namespace
}  // namespace stall
