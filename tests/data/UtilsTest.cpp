/*
 * Checks the helpers that the table loaders are built on: reading a JSON table into rows of
 * optional text, converting that text to numbers, and formatting, trimming and multiplying values.
 * A cell keeps its text until a converter is called, so a JSON number and a JSON string with the
 * same digits behave alike. Converters answer 0 or a saturated limit for bad cells and log it,
 * while broken tables, numberless names and overflowing prices throw TableError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "data/DataFixtures.h"
#include "data/TableError.h"
#include "data/Utils.h"
#include "engine/Log.h"

namespace stall {
namespace {

using testing::DataFixture;
using testing::ErrorMessage;

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();

// One cell with its expected result from each of the three converters; std::nullopt stands for a
// cell that is absent.
struct ConversionCase {
  std::optional<std::string> cell;
  std::int32_t asInt;
  std::int64_t asLong;
  float asFloat;
};

// Halves round to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. The integer conversion
// has float32 precision: 16777217 is 2^24 + 1, which a float cannot hold, so it becomes 16777216,
// while the long conversion keeps it exact. Commas are accepted as thousands separators, but
// "1.000,5" is unreadable and gives 0.
TEST(UtilsConversion, CellsConvertByTheTableRules) {
  LogCapture log;  // unreadable and saturated cells are logged; the log test checks that
  const float inf = std::numeric_limits<float>::infinity();
  const ConversionCase cases[] = {
      {"1,000", 1000, 1000, 1000.0f},
      {"12.5", 12, 12, 12.5f},
      {"13.5", 14, 14, 13.5f},
      {"2.5", 2, 2, 2.5f},
      {"-2.5", -2, -2, -2.5f},
      {"16777217", 16777216, 16777217, 16777216.0f},
      {"1,000.5", 1000, 1000, 1000.5f},
      {" 42 ", 42, 42, 42.0f},
      {"\t+7\n", 7, 7, 7.0f},
      {"1e3", 1000, 1000, 1000.0f},
      {"2.5E-1", 0, 0, 0.25f},
      {"0.1", 0, 0, 0.1f},
      {"250", 250, 250, 250.0f},
      {"None", 0, 0, 0.0f},
      {"null", 0, 0, 0.0f},
      {"Null", 0, 0, 0.0f},
      {"NULL", 0, 0, 0.0f},
      {"nULL", 0, 0, 0.0f},
      {"", 0, 0, 0.0f},
      {"   ", 0, 0, 0.0f},
      {std::nullopt, 0, 0, 0.0f},
      {"12a", 0, 0, 0.0f},
      {"abc", 0, 0, 0.0f},
      {"X10", 0, 0, 0.0f},
      {"1.000,5", 0, 0, 0.0f},
      {"inf", 0, 0, 0.0f},
      {"NaN", 0, 0, 0.0f},
      {"0x10", 0, 0, 0.0f},
      {".", 0, 0, 0.0f},
      {"-", 0, 0, 0.0f},
      {"1e", 0, 0, 0.0f},
      {"e5", 0, 0, 0.0f},
      {"1e-50", 0, 0, 0.0f},
      // Beyond the integer types: saturated, never undefined.
      {"1e10", kIntMax, 10'000'000'000, 1e10f},
      {"-1e10", kIntMin, -10'000'000'000, -1e10f},
      {"2147483647", kIntMax, 2147483647, 2147483648.0f},
      {"-2147483648", kIntMin, -2147483648LL, -2147483648.0f},
      {"9223372036854775807", kIntMax, kLongMax, 9223372036854775807.0f},
      {"-9223372036854775808", kIntMin, kLongMin, -9223372036854775808.0f},
      {"1e30", kIntMax, kLongMax, 1e30f},
      {"-1e30", kIntMin, kLongMin, -1e30f},
      // Beyond float32, and for the long beyond float64 too: as saturated as "1e300", never a free 0.
      {"1e300", kIntMax, kLongMax, inf},
      {"1e400", kIntMax, kLongMax, inf},
      {"-1e400", kIntMin, kLongMin, -inf},
  };
  for (const ConversionCase& c : cases) {
    const std::string name = c.cell ? "\"" + *c.cell + "\"" : "missing";
    EXPECT_EQ(Utils::ConvertToInt(c.cell), c.asInt) << name;
    EXPECT_EQ(Utils::ConvertToLong(c.cell), c.asLong) << name;
    // Exact comparison is intended: the expected floats are the nearest representable values, and
    // infinity equals itself.
    EXPECT_EQ(Utils::ConvertToFloat(c.cell), c.asFloat) << name;
  }
}

// A true result does not promise a readable number: "12a" passes here and still converts to 0.
// Blank-only text counts as empty, but the word markers are matched without trimming and by exact
// case, so " None" and "nULL" are not seen as empty.
TEST(UtilsConversion, IsNumericLooksOnlyAtTheEmptyMarkers) {
  for (const char* empty : {"", "   ", "\t\n", "null", "Null", "NULL", "None"}) {
    EXPECT_FALSE(Utils::IsNumeric(std::string(empty))) << empty;
  }
  EXPECT_FALSE(Utils::IsNumeric(std::nullopt));
  for (const char* other : {"nULL", "none", "12a", "0", " None"}) EXPECT_TRUE(Utils::IsNumeric(std::string(other))) << other;
}

TEST(UtilsConversion, SaturationAndUnreadableNumbersAreLogged) {
  LogCapture log;
  // 5,000,000,000 is a readable number but above the 32-bit maximum, so it saturates and its text
  // appears in the log.
  EXPECT_EQ(Utils::ConvertToInt(std::string("5e9")), kIntMax);
  EXPECT_TRUE(log.Contains("\"5e9\""));
  EXPECT_EQ(Utils::ConvertToLong(std::string("1e400")), kLongMax);
  EXPECT_TRUE(log.Contains("\"1e400\""));
  EXPECT_EQ(Utils::ConvertToInt(std::string("12a")), 0);
  EXPECT_TRUE(log.Contains("\"12a\""));
  // Drops the lines logged so far, so that the final check sees only the two conversions that must
  // stay quiet.
  log.Clear();
  EXPECT_EQ(Utils::ConvertToInt(std::string("None")), 0);
  EXPECT_EQ(Utils::ConvertToInt(std::string("77")), 77);
  EXPECT_TRUE(log.Lines().empty()) << "empty markers and plain numbers stay quiet";
}

// Counts below 100,000 and all the negative ones use plain comma grouping. From 100,000 on, the
// number is split into groups of four digits: 1234567890123 splits into 1, 2345, 6789 and 0123.
// Groups that are zero are left out, and each unit is followed by a blank, which stays at the end
// when the last group is zero. The magnitude of kLongMin does not fit in 64 bits, so it guards the
// negative path.
TEST(UtilsKoreanCount, WritesMyriadUnitsWithTheTrailingBlank) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {99999, "99,999"},
      {-5, "-5"},
      {-100000, "-100,000"},
      {100000, "10만 "},
      {123456, "12만 3,456"},
      {100010000, "1억 1만 "},
      {1234567890123, "1조 2,345억 6,789만 123"},
      {12345678901234567, "1경 2,345조 6,789억 123만 4,567"},
      {10'000'000'000'000'000, "1경 "},
      {kLongMax, "922경 3,372조 368억 5,477만 5,807"},
      {kLongMin, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(Utils::GetKoreanCount(count), text) << count;
}

// The digits are joined across the letters between them, so "a1b2c3" gives 123, and a leading zero
// has no effect, so "02" gives 2. Text without a digit fails, as does a number of eleven nines.
TEST(UtilsExtractNumber, ReadsEveryDigitOrFailsClearly) {
  EXPECT_EQ(Utils::ExtractNumberFromString("employ_delivery_02"), 2);
  EXPECT_EQ(Utils::ExtractNumberFromString("a1b2c3"), 123);
  EXPECT_NE(ErrorMessage<TableError>([] { Utils::ExtractNumberFromString("employ_delivery"); }).find("employ_delivery"),
            std::string::npos);
  EXPECT_THROW(Utils::ExtractNumberFromString("n99999999999"), TableError);
}

// The last argument is only a label that ends up in the error message. kLongMax / 2 + 1 is 2^62,
// and twice that is 2^63, one more than the type holds. For the 32-bit form, 1,000,000 times 3,000
// is too large, and kIntMin times -1 gives 2147483648, one above the maximum.
TEST(UtilsMultiplyPrice, ProductsThatLeaveTheirTypeFailNamingTheCell) {
  EXPECT_EQ(Utils::MultiplyPrice(2500, 4, "x"), 10000);
  EXPECT_EQ(Utils::MultiplyPrice(-5, 3, "x"), -15);
  const std::string message =
      ErrorMessage<TableError>([] { Utils::MultiplyPrice(kLongMax / 2 + 1, 2, "Json/Guest_cost row 3 Guest_cost"); });
  EXPECT_NE(message.find("Json/Guest_cost row 3 Guest_cost"), std::string::npos) << message;
  EXPECT_EQ(Utils::MultiplyPrice32(1000, 3, "x"), 3000);
  EXPECT_THROW(Utils::MultiplyPrice32(1'000'000, 3'000, "x"), TableError);
  EXPECT_THROW(Utils::MultiplyPrice32(kIntMin, -1, "x"), TableError);
}

TEST(UtilsTrim, RemovesWhiteSpaceAtBothEndsOnly) {
  EXPECT_EQ(Utils::Trim("  req_money \n"), "req_money");
  // White space made of several bytes must be removed whole, without cutting into the Korean text
  // beside it, and the inner blank stays.
  EXPECT_EQ(Utils::Trim("\xE3\x80\x80돈 이\xC2\xA0"), "돈 이");
  EXPECT_EQ(Utils::Trim(" \t "), "");
  EXPECT_EQ(Utils::Trim("a b"), "a b");
}

TEST(UtilsLoadJson, CellsKeepTheTextOfStringsAndNumbers) {
  // Converting the "huge" cell saturates, which is logged, so the capture holds that line.
  LogCapture log;
  const TableData table = Utils::LoadJsonFromFile(DataFixture("basic"), "Json/cells");
  ASSERT_EQ(table.rows.size(), 1u);
  const TableData::Row& row = table.rows[0];
  EXPECT_EQ(row.Get("number"), "250");
  EXPECT_EQ(row.Get("text"), "250");
  EXPECT_EQ(Utils::ConvertToInt(row.Get("number")), Utils::ConvertToInt(row.Get("text")));
  EXPECT_EQ(row.Get("fraction"), "12.5");
  EXPECT_EQ(row.Get("negative"), "-7");
  // A null cell and a missing column cannot be told apart: both give no value.
  EXPECT_EQ(row.Get("null"), std::nullopt);
  EXPECT_EQ(row.Get("missing"), std::nullopt);
  // The text keeps all twenty digits although no 64-bit signed integer can hold them; only the
  // conversion on the next line saturates.
  EXPECT_EQ(row.Get("huge"), "12345678901234567890");
  EXPECT_EQ(Utils::ConvertToLong(row.Get("huge")), kLongMax);
  EXPECT_EQ(Utils::ConvertToInt(row.Get("exponent")), 1000);
  EXPECT_EQ(row.Get("flag"), "true");
  EXPECT_EQ(row.Get("spaced key "), "kept");
  EXPECT_EQ(row.Get("spaced key"), std::nullopt) << "keys match exactly, blanks included";
}

TEST(UtilsLoadJson, NumberAndStringCellsGiveTheSameValues) {
  const Resources resources = DataFixture("basic");
  const TableData table = Utils::LoadJsonFromFile(resources, "Json/Guest_cost");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].Get("Guest_level"), "1");
  EXPECT_EQ(table.rows[1].Get("Guest_level"), "2");
  EXPECT_EQ(table.rows[0].Get("Guest_cost"), "30000");
  EXPECT_EQ(table.rows[1].Get("Guest_cost"), "90000");
  EXPECT_EQ(table.rows[1].Get("Guest_job"), std::nullopt) << "null leaves no text";
  EXPECT_EQ(table.rows[1].Get("No_such_column"), std::nullopt);
  // The table remembers the path it was loaded from.
  EXPECT_EQ(table.path, "Json/Guest_cost");
}

// Covers five ways a table can be unusable: no file, text that is not JSON, no usable "data"
// member, an entry in it that is not a row, and an array at the root. All of them surface as
// TableError, so callers need to catch one type only.
TEST(UtilsLoadJson, FailuresNameTheResource) {
  EXPECT_EQ(ErrorMessage<TableError>([] { Utils::LoadJsonFromFile(DataFixture("broken"), "Json/Mukbang_point"); }),
            "file not found! Json/Mukbang_point");
  const std::string invalid =
      ErrorMessage<TableError>([] { Utils::LoadJsonFromFile(DataFixture("broken"), "Json/Messages"); });
  EXPECT_NE(invalid.find("Json/Messages"), std::string::npos) << invalid;
  EXPECT_NE(invalid.find("parse"), std::string::npos) << "the reader's own message is kept: " << invalid;
  for (const char* noData : {"Json/Guest_cost"}) {
    const std::string message = ErrorMessage<TableError>([&] { Utils::LoadJsonFromFile(DataFixture("broken"), noData); });
    EXPECT_NE(message.find(noData), std::string::npos) << message;
    EXPECT_NE(message.find("\"data\""), std::string::npos) << message;
  }
  const std::string notRows =
      ErrorMessage<TableError>([] { Utils::LoadJsonFromFile(DataFixture("broken"), "Json/not_rows"); });
  // The position of the bad entry is part of the message, counted from 1.
  EXPECT_NE(notRows.find("Json/not_rows row 2"), std::string::npos) << notRows;
  const std::string arrayRoot =
      ErrorMessage<TableError>([] { Utils::LoadJsonFromFile(DataFixture("broken2"), "Json/Player_level_cost"); });
  // An array at the root has no members, so it gets the same complaint as an object that lacks
  // "data".
  EXPECT_NE(arrayRoot.find("\"data\""), std::string::npos) << arrayRoot;
}

}  // namespace
}  // namespace stall
