// The save file's text: what a written file reads back as, and every way a file is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/SaveText.h"

namespace stall {
namespace {

SaveTextContent Sample() {
  SaveTextContent content;
  content.gameVersion = "1.0.0";
  content.taken = "2026-12-24T12:45:00Z";
  content.entries = {{"db_money_count", StoreValueType::Long, -9223372036854775807LL - 1},
                     {"game_nth", StoreValueType::Int, 2147483647},
                     {"is_mission_clear_m 1/한", StoreValueType::Bool, 1},
                     {"is_auto_click_enabled", StoreValueType::Bool, 0}};
  return content;
}

// The file with its checksum line made again, so only the edit is wrong.
std::string Resealed(std::string text) {
  // Cuts from the last checksum line on. The text must contain one: without it rfind gives npos
  // and resize throws.
  text.resize(text.rfind("checksum "));
  return SaveText::Sealed(text);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Changes the first match only. A missing match fails the test, because an unedited file would
  // not exercise its case.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(SaveTextTest, WrittenFileReadsBackEntryForEntryAlsoThroughCrlfAndOddKeys) {
  const SaveTextContent content = Sample();
  const std::string text = SaveText::Write(content);
  // Space, slash and each of the three UTF-8 bytes of the Hangul letter are escaped, so a key
  // holds no raw separator and the line splits cleanly into key, type and value.
  EXPECT_NE(text.find("is_mission_clear_m%201%2F%ED%95%9C bool true\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(0, 19), "stallstream-save 1\n");

  std::string crlf;
  // Line ends as a Windows editor or a mail transfer might leave them. The checksum was made over
  // plain \n, so reading has to disregard the \r for it to match.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& form : {text, crlf}) {
    const SaveTextContent read = SaveText::Read(form);
    EXPECT_EQ(read.entries, content.entries);
    EXPECT_EQ(read.gameVersion, "1.0.0");
    EXPECT_EQ(read.taken, "2026-12-24T12:45:00Z");
  }
  // No entries and an empty time are still a valid file.
  EXPECT_TRUE(SaveText::Read(SaveText::Write(SaveTextContent{"1.0.0", "", {}})).entries.empty());
}

TEST(SaveTextTest, EveryBrokenOrForeignFileIsRefusedNamingWhatIsWrong) {
  const std::string good = SaveText::Write(Sample());
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"empty", "", "not a save file of this game"},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a save file of this game"},
      {"a newer format", Replace(good, "stallstream-save 1", "stallstream-save 2"), "format 2 is not one"},
      {"one value edited", Replace(good, "game_nth int32 2147483647", "game_nth int32 2147483646"),
       "checksum does not match"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"no checksum", good.substr(0, good.rfind("checksum")), "cut short"},
      {"text after the checksum", good + "db_gem_count int64 5\n", "line 10: text after the checksum"},
      {"int32 out of range", Resealed(Replace(good, "2147483647", "2147483648")), "line 6: key \"game_nth\": int32"},
      {"unknown type", Resealed(Replace(good, "game_nth int32", "game_nth float")),
       "line 6: key \"game_nth\": type must be"},
      {"bool spelled 1", Resealed(Replace(good, "enabled bool false", "enabled bool 1")),
       "line 8: key \"is_auto_click_enabled\": bool must be true or false"},
      {"duplicate key", Resealed(Replace(good, "is_auto_click_enabled", "game_nth")), "line 8: key \"game_nth\" appears twice"},
      {"raw space in a key", Resealed(Replace(good, "%20", " ")), "line 7: an entry needs KEY TYPE VALUE"},
      {"cut %XX", Resealed(Replace(good, "%ED%95%9C bool", "%E bool")), "ends in a cut %XX"},
      {"wrong count", Resealed(Replace(good, "entries 4", "entries 3")), "line 8: expected \"checksum fnv1a64"},
  };
  for (const Case& c : cases) {
    try {
      SaveText::Read(c.text);
      ADD_FAILURE() << c.name << ": read without error";
    } catch (const SaveTextError& error) {
      // Looks for a part of the message only, so wording around it may change; an exception of
      // another type escapes and fails the test.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace stall
