// GameDB on the real SQLite store: keys, types, defaults, the money log line and the wipe.
#include "save/GameDB.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

// One folder per test, named for this suite.
class TempDir : public testing::TempDir {
 public:
  TempDir() : testing::TempDir("stall-gamedb") {}
};

// GameDB is one object for the whole process and is given a raw pointer, so the fixture owns the
// store and has to bind it before a test and unbind it afterwards. Otherwise the next test would
// meet a pointer to a destroyed store.
class GameDBTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }
  // Runs while store_ is still alive; the members are destroyed only after TearDown.
  void TearDown() override { db().UseStore(nullptr); }

  // GameDB is unbound first because reset() destroys the store it points to. The old store is
  // closed before the file is opened again, so whatever a test reads afterwards comes from the
  // file and not from the earlier object. In SetUp there is no old store and the first two steps
  // change nothing.
  void Reopen() {
    db().UseStore(nullptr);
    store_.reset();
    store_ = SqliteStore::Open(dir_.Path() / "save.db");
    db().UseStore(store_.get());
  }
  static GameDB& db() { return GameDB::GetInstance(); }
  // value() throws if the store gives no list, so a missing list cannot pass for an empty one.
  std::vector<std::string> Keys() const { return store_->ListKeys().value(); }

  // Declared before store_ so that it is destroyed after it: the database is closed by the time
  // its folder goes.
  TempDir dir_;
  std::unique_ptr<SqliteStore> store_;
};

// Three defaults are not zero or false: playthrough 1, stage 1 and auto-click on. The key list is
// checked last, after every load has had its chance to write something.
TEST_F(GameDBTest, FreshStoreGivesEveryDefault) {
  EXPECT_EQ(db().LoadGameNth(), 1);
  EXPECT_EQ(db().LoadCurrStageId(), 1);
  EXPECT_TRUE(db().LoadIsAutoClickEnabled());
  EXPECT_EQ(db().LoadPlayerLevel(3), 0);
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadGemCount(), 0);
  EXPECT_EQ(db().LoadBoosterCount(), 0);
  EXPECT_EQ(db().LoadGemLevel(), 0);
  EXPECT_EQ(db().LoadMukbangLevel(), 0);
  EXPECT_EQ(db().LoadSubscriberCount(), 0);
  EXPECT_EQ(db().LoadTicketCount(), 0);
  EXPECT_EQ(db().LoadGuestOpenLevel(), 0);
  EXPECT_EQ(db().LoadMissionClearCount("employ_alba_01"), 0);
  EXPECT_FALSE(db().LoadIsMissionClear("employ_alba_01"));
  EXPECT_FALSE(db().LoadIsCharScriptDone("st01_start"));
  EXPECT_FALSE(db().LoadIsShortCutDone("start"));
  EXPECT_FALSE(db().LoadIsNoticeDone("total_bunsik_notice"));
  EXPECT_FALSE(db().LoadGameNthInitOk(1));
  EXPECT_TRUE(Keys().empty()) << "loading must not write defaults";
}

// The defaults of these three keys are true, 1 and 1. Saving false and 0 shows that a load asks
// whether the key exists and does not take a zero for a missing value.
TEST_F(GameDBTest, StoredValuesEqualToNoDefaultStillWin) {
  db().SaveIsAutoClickEnabled(false);
  db().SaveGameNth(0);
  db().SaveCurrStageId(0);
  EXPECT_FALSE(db().LoadIsAutoClickEnabled());
  EXPECT_EQ(db().LoadGameNth(), 0);
  EXPECT_EQ(db().LoadCurrStageId(), 0);
}

// Each named operation writes exactly one key, with its own type, and reads it back.
TEST_F(GameDBTest, EveryOperationUsesItsKeyAndType) {
  enum class Type { Long, Int, Bool };
  // load returns int64 for all three types so that they fit one table; flags come back as 0 or 1.
  struct Case {
    const char* key;
    Type type;
    std::function<void(GameDB&)> save;
    std::function<std::int64_t(GameDB&)> load;
  };
  // 2 to the power of 40 needs more than 32 bits, so a load that narrowed it would give 0 and
  // differ from the stored number.
  const std::int64_t kBig = std::int64_t{1} << 40;
  // Each saved value differs from the default of its key: 7 where the default is 0 or 1, true
  // where it is false, and false for auto-click. A load that missed its key would return the
  // default and be noticed. Keys with a variable part end in it, such as stage_main_level_
  // followed by 3.
  const Case cases[] = {
      {"db_money_count", Type::Long, [&](GameDB& g) { g.SaveMoneyCount(kBig); },
       [](GameDB& g) { return g.LoadMoneyCount(); }},
      {"db_gem_count", Type::Long, [&](GameDB& g) { g.SaveGemCount(kBig); },
       [](GameDB& g) { return g.LoadGemCount(); }},
      {"subscriber_count", Type::Long, [&](GameDB& g) { g.SaveSubscriberCount(kBig); },
       [](GameDB& g) { return g.LoadSubscriberCount(); }},
      {"booster_count", Type::Int, [](GameDB& g) { g.SaveBoosterCount(7); },
       [](GameDB& g) { return g.LoadBoosterCount(); }},
      {"db_curr_stage_id", Type::Int, [](GameDB& g) { g.SaveCurrStageId(7); },
       [](GameDB& g) { return g.LoadCurrStageId(); }},
      {"stage_main_level_3", Type::Int, [](GameDB& g) { g.SavePlayerLevel(3, 7); },
       [](GameDB& g) { return g.LoadPlayerLevel(3); }},
      {"gem_level", Type::Int, [](GameDB& g) { g.SaveGemLevel(7); },
       [](GameDB& g) { return g.LoadGemLevel(); }},
      {"mukbang_level", Type::Int, [](GameDB& g) { g.SaveMukbangLevel(7); },
       [](GameDB& g) { return g.LoadMukbangLevel(); }},
      {"streaming_coupon_count", Type::Int, [](GameDB& g) { g.SaveTicketCount(7); },
       [](GameDB& g) { return g.LoadTicketCount(); }},
      {"guest_open_level", Type::Int, [](GameDB& g) { g.SaveGuestOpenLevel(7); },
       [](GameDB& g) { return g.LoadGuestOpenLevel(); }},
      {"mission_clear_count_buff_01", Type::Int, [](GameDB& g) { g.SaveMissionClearCount("buff_01", 7); },
       [](GameDB& g) { return g.LoadMissionClearCount("buff_01"); }},
      {"game_nth", Type::Int, [](GameDB& g) { g.SaveGameNth(7); },
       [](GameDB& g) { return g.LoadGameNth(); }},
      {"is_mission_clear_employ_alba_01", Type::Bool,
       [](GameDB& g) { g.SaveIsMissionClear("employ_alba_01", true); },
       [](GameDB& g) { return std::int64_t{g.LoadIsMissionClear("employ_alba_01")}; }},
      {"is_char_script_done_mission_employ_alba_01", Type::Bool,
       [](GameDB& g) { g.SaveIsCharScriptDone("mission_employ_alba_01", true); },
       [](GameDB& g) { return std::int64_t{g.LoadIsCharScriptDone("mission_employ_alba_01")}; }},
      {"is_short_cut_done_start", Type::Bool, [](GameDB& g) { g.SaveIsShortCutDone("start", true); },
       [](GameDB& g) { return std::int64_t{g.LoadIsShortCutDone("start")}; }},
      {"is_auto_click_enabled", Type::Bool, [](GameDB& g) { g.SaveIsAutoClickEnabled(false); },
       [](GameDB& g) { return std::int64_t{g.LoadIsAutoClickEnabled()}; }},
      {"is_notice_done_total_bunsik_notice", Type::Bool,
       [](GameDB& g) { g.SaveIsNoticeDone("total_bunsik_notice", true); },
       [](GameDB& g) { return std::int64_t{g.LoadIsNoticeDone("total_bunsik_notice")}; }},
      {"game_nth_init_ok_12", Type::Bool, [](GameDB& g) { g.SaveGameNthInitOk(12, true); },
       [](GameDB& g) { return std::int64_t{g.LoadGameNthInitOk(12)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.save(db());
    // Compares the whole list, so a second key written on the side fails too. This works because
    // each pass ends by deleting its key.
    ASSERT_EQ(Keys(), std::vector<std::string>{c.key});
    std::int64_t stored = 0;
    // Reads past GameDB with the type the table names, so a save and a load that shared a mistake
    // could not confirm each other.
    switch (c.type) {
      case Type::Long: stored = store_->GetLong(c.key); break;
      case Type::Int: stored = store_->GetInt(c.key); break;
      case Type::Bool: stored = store_->GetBool(c.key); break;
    }
    EXPECT_EQ(c.load(db()), stored);
    // Empties the store again for the key check of the next case.
    store_->Delete(c.key);
  }
}

TEST_F(GameDBTest, MainLevelIsPerStageWhileGemAndMukbangLevelsAreShared) {
  db().SavePlayerLevel(3, 12);
  db().SavePlayerLevel(1, 5);
  db().SaveGemLevel(4);
  db().SaveMukbangLevel(2);
  EXPECT_EQ(store_->GetInt("stage_main_level_3"), 12);
  EXPECT_EQ(db().LoadPlayerLevel(3), 12);
  EXPECT_EQ(db().LoadPlayerLevel(1), 5);
  // Levels exist for stages 1 and 3 only. 13 and 31 are made of the same digits, so they would
  // show a key that was matched by a part of its number.
  for (int stage : {2, 4, 5, 6, 13, 31}) EXPECT_EQ(db().LoadPlayerLevel(stage), 0) << stage;
  EXPECT_EQ(db().LoadGemLevel(), 4);
  EXPECT_EQ(db().LoadMukbangLevel(), 2);
}

// The numbers are the limits of their types, where a detour through a narrower type or a double
// would show. Reopen() makes the loads come from the file.
TEST_F(GameDBTest, ProgressSurvivesReopeningTheStore) {
  db().SaveMoneyCount(std::numeric_limits<std::int64_t>::max());
  db().SaveGemCount(std::numeric_limits<std::int64_t>::min());
  db().SaveTicketCount(std::numeric_limits<std::int32_t>::min());
  db().SaveIsAutoClickEnabled(false);
  db().SaveGameNthInitOk(1, true);
  Reopen();
  EXPECT_EQ(db().LoadMoneyCount(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(db().LoadGemCount(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(db().LoadTicketCount(), std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(db().LoadIsAutoClickEnabled());
  EXPECT_TRUE(db().LoadGameNthInitOk(1));
}

TEST_F(GameDBTest, RemoveAllGameDataBringsBackEveryDefault) {
  db().SaveMoneyCount(10000);
  db().SaveGameNth(3);
  db().SaveGameNthInitOk(1, true);
  db().SaveGameNthInitOk(2, true);
  db().SaveIsAutoClickEnabled(false);
  db().SaveIsCharScriptDone("st01_start", true);
  db().SaveIsShortCutDone("start", true);
  db().SaveIsNoticeDone("total_bunsik_notice", true);
  // GameDB has no operation for this key; it is here because the wipe must go by the keys the
  // store lists and not by a list of known names.
  store_->SetInt("written_by_the_test_scene", 1);

  db().RemoveAllGameData();

  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadGameNth(), 1);
  EXPECT_FALSE(db().LoadGameNthInitOk(1));
  EXPECT_TRUE(db().LoadIsAutoClickEnabled());
  EXPECT_FALSE(db().LoadIsCharScriptDone("st01_start"));
  EXPECT_FALSE(db().LoadIsShortCutDone("start"));
  // The wipe has to be in the file as well, not just in the open store.
  Reopen();
  EXPECT_TRUE(Keys().empty());
}

TEST_F(GameDBTest, SaveLongLogsTheValueGroupedByThousands) {
  struct Case {
    std::int64_t value;
    const char* line;
  };
  // 999 and 1,000 sit on either side of the first separator. The minus sign stays outside the
  // grouping, and the smallest int64 has no positive counterpart in its type, so a formatter that
  // negated the value first would overflow.
  const Case cases[] = {
      {1234567, "Save Long db_money_count : 1,234,567"},
      {0, "Save Long db_money_count : 0"},
      {999, "Save Long db_money_count : 999"},
      {1000, "Save Long db_money_count : 1,000"},
      {-1234567, "Save Long db_money_count : -1,234,567"},
      {std::numeric_limits<std::int64_t>::min(),
       "Save Long db_money_count : -9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that its list holds the one line of this save.
    LogCapture capture;
    db().SaveLong("db_money_count", c.value);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, c.line);
    EXPECT_EQ(db().LoadMoneyCount(), c.value);
  }
  // The named operation logs as well, which shows that it takes the same path as SaveLong.
  LogCapture capture;
  db().SaveGemCount(10);
  EXPECT_TRUE(capture.Contains("Save Long db_gem_count : 10"));
}

TEST_F(GameDBTest, SaveIntAndSaveBoolLogNothing) {
  LogCapture capture;
  db().SaveBoosterCount(3);
  db().SaveIsMissionClear("employ_alba_01", true);
  EXPECT_TRUE(capture.Lines().empty());
}

// The values are set on the store directly, because GameDB itself would write the right type. Both
// directions are covered: an int32 where int64 is read, and an int64 where int32 is read.
TEST_F(GameDBTest, AWrongTypedKeyReadsAsItsDefaultAfterOneCopyIsKept) {
  store_->SetInt("db_money_count", 5);
  store_->SetLong("gem_level", 2);
  LogCapture capture;
  // The stored 5 would fit an int64, but it is not converted: the type has to match exactly.
  EXPECT_EQ(db().LoadMoneyCount(), 0);
  EXPECT_EQ(db().LoadGemLevel(), 0);
  EXPECT_TRUE(capture.Contains("key \"db_money_count\" holds int32, read as int64; it counts as its default 0"));
  EXPECT_TRUE(capture.Contains("key \"gem_level\" holds int64, read as int32; it counts as its default 0"));
  int copies = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
    // Other files in the folder, such as the save itself, are passed over; a copy is known by this
    // part of its name.
    if (entry.path().filename().string().find(".kept-") == std::string::npos) continue;
    ++copies;
    // Opened as a store of its own, the copy still has the int32 value 5, so it kept the type as
    // well as the number.
    EXPECT_EQ(SqliteStore::Open(entry.path())->GetInt("db_money_count"), 5) << "the copy is the save as it was";
  }
  EXPECT_EQ(copies, 1) << "one copy for the session, before the first value is replaced";
}

// Save, load and wipe all need a bound store. The empty log matters for SaveMoneyCount: it must
// fail before its "Save Long" line, or the log would report a save that never happened.
TEST_F(GameDBTest, UnboundGameDBThrowsAndWritesNoLogLine) {
  db().UseStore(nullptr);
  LogCapture capture;
  try {
    db().SaveMoneyCount(1);
    FAIL() << "no StoreError";
  } catch (const StoreError& error) {
    EXPECT_STREQ(error.what(), "no save store bound");
  }
  EXPECT_THROW(db().LoadGameNth(), StoreError);
  EXPECT_THROW(db().RemoveAllGameData(), StoreError);
  EXPECT_TRUE(capture.Lines().empty());
}

// Because there is just one, the fixtures here share it and each must leave it unbound.
TEST(GameDBInstanceTest, IsOnePerProcess) { EXPECT_EQ(&GameDB::GetInstance(), &GameDB::GetInstance()); }

// A store with the corner cases the real stores cannot produce on demand.
class AwkwardStore : public MemoryStore {
 public:
  bool giveNoKeyList = false;
  // Counted from 0 over the deletes that went through; -1 matches no count, so by default none
  // fails.
  int failOnDelete = -1;  // index of the Delete call that fails
  std::vector<std::string> deleted;

  std::optional<std::vector<std::string>> ListKeys() const override {
    if (giveNoKeyList) return std::nullopt;
    return MemoryStore::ListKeys();
  }
  void Delete(std::string_view key) override {
    // Thrown before the key is recorded or removed, so the failing call itself changes nothing.
    if (static_cast<int>(deleted.size()) == failOnDelete) throw StoreError("disk full");
    deleted.emplace_back(key);
    MemoryStore::Delete(key);
  }
};

// The three values differ from their defaults (2 against 1, 50 against 0, false against true), so
// a load tells a kept key from a wiped one.
class GameDBWipeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.SetInt("game_nth", 2);
    store_.SetLong("db_money_count", 50);
    store_.SetBool("is_auto_click_enabled", false);
    GameDB::GetInstance().UseStore(&store_);
  }
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  AwkwardStore store_;
};

TEST_F(GameDBWipeTest, DeletesInListedOrder) {
  // Taken before the wipe, as the list is empty afterwards.
  const std::vector<std::string> listed = store_.ListKeys().value();
  GameDB::GetInstance().RemoveAllGameData();
  EXPECT_EQ(store_.deleted, listed);
  EXPECT_TRUE(store_.ListKeys()->empty());
}

// No list is not the same as an empty list: the wipe cannot know what to delete, so it warns once
// and leaves the save as it is.
TEST_F(GameDBWipeTest, NoKeyListWarnsAndDeletesNothing) {
  store_.giveNoKeyList = true;
  LogCapture capture;
  GameDB::GetInstance().RemoveAllGameData();
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(store_.deleted.empty());
  EXPECT_EQ(GameDB::GetInstance().LoadGameNth(), 2);
}

// With index 1 the first delete succeeds and the second throws, yet all three values must still be
// there: the wipe is all or nothing, and the key already deleted has to come back. Every key is
// checked, so the test does not depend on which one is listed first.
TEST_F(GameDBWipeTest, FailureHalfWayKeepsEveryKey) {
  store_.failOnDelete = 1;
  EXPECT_THROW(GameDB::GetInstance().RemoveAllGameData(), StoreError);
  EXPECT_EQ(GameDB::GetInstance().LoadGameNth(), 2);
  EXPECT_EQ(GameDB::GetInstance().LoadMoneyCount(), 50);
  EXPECT_FALSE(GameDB::GetInstance().LoadIsAutoClickEnabled());
}

}  // namespace
}  // namespace stall
