/*
 * Checks the loaders for messages, character scripts and rewards against small fixture tables.
 * Messages are keyed by a trimmed id that must be unique, whereas script rows that share an id are
 * collected into one list. Row order is kept for scripts and rewards, and bad input ends in a
 * TableError that names the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CharacterScriptInfo.h"
#include "data/DataFixtures.h"
#include "data/InAppInfo.h"
#include "data/MessageInfo.h"
#include "data/TableError.h"

namespace stall {
namespace {

using testing::DataFixture;
using testing::ErrorMessage;

TEST(MessageInfo, TrimsIdsAndTexts) {
  const MessageInfo::Map messages = MessageInfo::Load(DataFixture("basic"));
  ASSERT_EQ(messages.size(), 3u);
  const MessageInfo* money = messages.Find("req_money");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->messageId, "req_money");
  EXPECT_EQ(money->message, "돈이 부족해요!");
  EXPECT_EQ(messages.At("req_gem").message, "보석이 <color=#9FE0F5>부족</color>해요!");
  // The blanks are removed while loading and not while looking up, so a key that still carries
  // them finds nothing.
  EXPECT_EQ(messages.Find("  req_money "), nullptr);
  EXPECT_EQ(messages.Find("no_such_id"), nullptr);
}

// Two broken fixtures are needed because each root can hold just one Json/Messages file. A root
// directory that does not exist reads the same as a missing file.
TEST(MessageInfo, RejectsMissingCellsAndDuplicateIds) {
  EXPECT_EQ(ErrorMessage<TableError>([] { MessageInfo::Load(DataFixture("broken2")); }),
            "Json/Messages row 3: duplicate message id \"req_money\"");
  const std::string invalid = ErrorMessage<TableError>([] { MessageInfo::Load(DataFixture("broken")); });
  EXPECT_NE(invalid.find("Json/Messages"), std::string::npos) << invalid;
  EXPECT_EQ(ErrorMessage<TableError>([] { MessageInfo::Load(Resources("/nonexistent-stall-root")); }),
            "file not found! Json/Messages");
}

TEST(CharacterScriptInfo, GroupsLinesByScriptInRowOrder) {
  const CharacterScriptInfo::Map scripts = CharacterScriptInfo::Load(DataFixture("basic"));
  std::vector<std::string> ids;
  for (const auto& [id, lines] : scripts) ids.push_back(id);
  // Scripts come out in the order in which their first row appears, not sorted by id.
  EXPECT_EQ(ids, (std::vector<std::string>{"st01_start", "mission_Speaker"}));

  const auto& start = scripts.At("st01_start");
  ASSERT_EQ(start.size(), 3u) << "rows of one script that are not adjacent still form one script";
  std::vector<int> orders;
  for (const auto& line : start) orders.push_back(line.order);
  EXPECT_EQ(orders, (std::vector<int>{2, 1, 3})) << "played in row order, not by the order column";
  // Unlike message texts, script lines keep their outer blanks.
  EXPECT_EQ(start[0].message, " 둘 ") << "lines are not trimmed";
  EXPECT_EQ(start[0].characterImage, "streamer_normal");
  EXPECT_EQ(start[2].characterImage, "");
  EXPECT_EQ(start[2].scriptId, "st01_start");
  EXPECT_EQ(scripts.At("mission_Speaker").size(), 1u);
  EXPECT_FALSE(scripts.Contains("mission_sell_umbrella"));
}

TEST(CharacterScriptInfo, ARowWithoutScriptIdFails) {
  // Rows are counted from 1 in messages, so this is the second row.
  EXPECT_EQ(ErrorMessage<TableError>([] { CharacterScriptInfo::Load(DataFixture("broken")); }),
            "Json/Character_script row 2: \"script_id\" is missing");
}

TEST(InAppInfo, LoadsRewardsInRowOrder) {
  const auto rewards = InAppInfo::Load(DataFixture("basic"));
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].actionId, "starter_pack");
  EXPECT_EQ(rewards[1].actionId, "view_AD");
  EXPECT_EQ(rewards[1].gemCount, 5);
  EXPECT_EQ(rewards[1].boosterCount, 1);
  // A ticket count of 0 sits beside the gems and booster of the same row.
  EXPECT_EQ(rewards[1].ticketCount, 0);
  EXPECT_EQ(ErrorMessage<TableError>([] { InAppInfo::Load(DataFixture("broken")); }), "file not found! Json/In_app");
}

}  // namespace
}  // namespace stall
