// The store contract, run against both stores: the SQLite file store and the in-memory one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreValueType.h"

#include "support/TempDir.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

// One folder per test, named for this suite.
class TempDir : public testing::TempDir {
 public:
  // Fixes the folder prefix, so the fixture can hold the folder as a plain member without passing
  // arguments.
  TempDir() : testing::TempDir("stall-kv") {}
};

// One store to run the suite against: open receives the test's folder and hands over ownership of
// a store opened there.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const fs::path& dir)> open;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it, the
// raw bytes of the struct would be shown.
void PrintTo(const StoreKind& value, std::ostream* out) { *out << value.name; }

// Both SQLite entries use the same file name, which works because each test has a folder of its
// own. A new store gets the whole suite by being added here.
const StoreKind kStoreKinds[] = {
    {"Sqlite", [](const fs::path& dir) { return SqliteStore::Open(dir / "save.db"); }},
    {"SqliteFullSync",
     [](const fs::path& dir) {
       return SqliteStore::Open(dir / "save.db", SqliteStore::Durability::FullSyncNoWal);
     }},
    {"Memory", [](const fs::path&) { return std::make_unique<MemoryStore>(); }},
};

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store_ = GetParam().open(dir_.Path()); }

  // Members are destroyed in reverse order, so the store goes first, while its folder object still
  // exists. Swapping these two lines would turn that around.
  TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

// Runs the action and returns the text of its StoreError. If nothing is thrown it records a
// failure and returns an empty string, so the caller carries on; an exception of another type
// passes through.
std::string ThrownMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const StoreError& error) {
    return error.what();
  }
  ADD_FAILURE() << "no StoreError thrown";
  return {};
}

TEST_P(KeyValueStoreTest, ValuesReadBackExactlyAsWritten) {
  KeyValueStore& store = *store_;
  // The same key is rewritten in each round, so this covers overwriting as well. The limits and
  // 1234567890123, which needs more than 32 bits, would expose a value narrowed on its way in or
  // out.
  for (std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
                             std::int64_t{0}, std::int64_t{1}, std::int64_t{1234567890123},
                             std::numeric_limits<std::int64_t>::max()}) {
    store.SetLong("long", value);
    EXPECT_EQ(store.GetLong("long"), value);
  }
  for (std::int32_t value : {std::numeric_limits<std::int32_t>::min(), -1, 0, 7,
                             std::numeric_limits<std::int32_t>::max()}) {
    store.SetInt("int", value);
    EXPECT_EQ(store.GetInt("int"), value);
  }
  for (bool value : {true, false}) {
    store.SetBool("bool", value);
    EXPECT_EQ(store.GetBool("bool"), value);
  }
  EXPECT_TRUE(store.Has("long"));
  EXPECT_TRUE(store.Has("int"));
  EXPECT_TRUE(store.Has("bool"));
}

TEST_P(KeyValueStoreTest, ReadUnderAnotherTypeThrowsNamingKeyAndBothTypes) {
  struct Case {
    StoreValueType stored;
    StoreValueType requested;
  };
  // All six pairs in which the stored and requested types differ.
  const Case cases[] = {
      {StoreValueType::Long, StoreValueType::Int},  {StoreValueType::Long, StoreValueType::Bool},
      {StoreValueType::Int, StoreValueType::Long},  {StoreValueType::Int, StoreValueType::Bool},
      {StoreValueType::Bool, StoreValueType::Long}, {StoreValueType::Bool, StoreValueType::Int},
  };
  KeyValueStore& store = *store_;
  for (const Case& c : cases) {
    const std::string key = "key_" + std::string(StoreValueTypeName(c.stored)) + "_as_" +
                            std::string(StoreValueTypeName(c.requested));
    // The value is 1 or true, which all three types can represent, so a read can be refused only
    // because of the recorded type and not because the value does not fit.
    switch (c.stored) {
      case StoreValueType::Long: store.SetLong(key, 1); break;
      case StoreValueType::Int: store.SetInt(key, 1); break;
      case StoreValueType::Bool: store.SetBool(key, true); break;
    }
    const std::string message = ThrownMessage([&] {
      switch (c.requested) {
        case StoreValueType::Long: store.GetLong(key); break;
        case StoreValueType::Int: store.GetInt(key); break;
        case StoreValueType::Bool: store.GetBool(key); break;
      }
    });
    SCOPED_TRACE(message);
    EXPECT_NE(message.find("\"" + key + "\""), std::string::npos);
    EXPECT_NE(message.find(StoreValueTypeName(c.stored)), std::string::npos);
    EXPECT_NE(message.find(StoreValueTypeName(c.requested)), std::string::npos);
  }
}

TEST_P(KeyValueStoreTest, RewritingAKeyReplacesItsType) {
  store_->SetLong("k", 5);
  store_->SetBool("k", true);
  EXPECT_TRUE(store_->GetBool("k"));
  // The old type must not linger: the key now holds a bool, and reading it as a long fails like
  // any other mismatch.
  EXPECT_THROW(store_->GetLong("k"), StoreError);
}

TEST_P(KeyValueStoreTest, AbsentKeyIsReportedAndDeleteOfItIsHarmless) {
  EXPECT_FALSE(store_->Has("missing"));
  // Reading an absent key throws rather than giving a default, so callers that are unsure have to
  // ask Has first.
  EXPECT_NE(ThrownMessage([&] { store_->GetInt("missing"); }).find("\"missing\""),
            std::string::npos);
  store_->Delete("missing");
  EXPECT_FALSE(store_->Has("missing"));
}

TEST_P(KeyValueStoreTest, KeysAreExactAndCaseSensitive) {
  KeyValueStore& store = *store_;
  // The first key is a prefix of the second, and the third differs from it only in case, so prefix
  // or case-blind matching would mix up their values. The empty string is a valid key too.
  store.SetInt("stage_main_level_1", 1);
  store.SetInt("stage_main_level_10", 10);
  store.SetInt("Stage_main_level_1", 100);
  store.SetInt("", 0);
  store.SetInt("노점_키", 7);
  EXPECT_EQ(store.GetInt("stage_main_level_1"), 1);
  EXPECT_EQ(store.GetInt("stage_main_level_10"), 10);
  EXPECT_EQ(store.GetInt("Stage_main_level_1"), 100);
  EXPECT_EQ(store.GetInt(""), 0);
  EXPECT_EQ(store.GetInt("노점_키"), 7);
  EXPECT_FALSE(store.Has("stage_main_level_"));
}

// Keys are borrowed, not copied: reusing the caller's buffer must not touch the stored key.
TEST_P(KeyValueStoreTest, KeyBufferMayBeReusedAfterTheCall) {
  char buffer[] = "alpha";
  store_->SetInt(std::string_view(buffer), 1);
  // Both words have five letters, so the terminating zero stays in place and the buffer now reads
  // "omega".
  std::memcpy(buffer, "omega", 5);
  store_->SetInt(std::string_view(buffer), 2);
  EXPECT_EQ(store_->GetInt("alpha"), 1);
  EXPECT_EQ(store_->GetInt("omega"), 2);
}

TEST_P(KeyValueStoreTest, ListsKeysInByteOrderAndDeletesOne) {
  KeyValueStore& store = *store_;
  store.SetBool("b", true);
  store.SetInt("a", 1);
  store.SetLong("B", 2);
  store.SetLong("ab", 3);
  auto keys = store.ListKeys();
  ASSERT_TRUE(keys.has_value());
  // Order follows byte values, not the alphabet: "B" is 0x42 and comes before "a" at 0x61, and "a"
  // comes before "ab" because it is a prefix of it.
  EXPECT_EQ(*keys, (std::vector<std::string>{"B", "a", "ab", "b"}));

  store.Delete("a");
  EXPECT_FALSE(store.Has("a"));
  EXPECT_EQ(store.GetLong("ab"), 3);
  EXPECT_EQ(store.ListKeys()->size(), 3u);
}

TEST_P(KeyValueStoreTest, EmptyStoreListsNoKeysRatherThanNoList) {
  auto keys = store_->ListKeys();
  // ListKeys returns an optional, so "no keys" and "no list available" are different answers; an
  // empty store has to give the first.
  ASSERT_TRUE(keys.has_value());
  EXPECT_TRUE(keys->empty());
}

TEST_P(KeyValueStoreTest, CommitKeepsEveryWrite) {
  {
    StoreTransaction transaction(*store_);
    store_->SetLong("a", 1);
    store_->SetInt("b", 2);
    transaction.Commit();
  }
  EXPECT_EQ(store_->GetLong("a"), 1);
  EXPECT_EQ(store_->GetInt("b"), 2);
}

TEST_P(KeyValueStoreTest, RollbackRestoresOverwrittenDeletedAndAddedKeys) {
  store_->SetLong("kept", 10);
  store_->SetInt("deleted", 20);
  // Each of the three changes below needs a different undo: an overwritten key gets its old value
  // back, a deleted key returns, and an added key disappears.
  store_->BeginTransaction();
  store_->SetLong("kept", 11);
  store_->Delete("deleted");
  store_->SetBool("added", true);
  store_->RollbackTransaction();
  EXPECT_EQ(store_->GetLong("kept"), 10);
  EXPECT_EQ(store_->GetInt("deleted"), 20);
  EXPECT_FALSE(store_->Has("added"));
}

TEST_P(KeyValueStoreTest, ErrorUnwindingThroughATransactionRollsItBack) {
  store_->SetLong("money", 100);
  try {
    StoreTransaction transaction(*store_);
    store_->SetLong("money", 0);
    // The key is changed twice within the transaction. Rollback must go back to the 100 from
    // before it began, not to the 0 written in between.
    store_->Delete("money");
    // Unwinding destroys the transaction before the handler runs, and a StoreTransaction destroyed
    // without Commit rolls back.
    throw std::runtime_error("failure half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(store_->GetLong("money"), 100);
  // The store is usable again afterwards.
  store_->SetLong("money", 5);
  EXPECT_EQ(store_->GetLong("money"), 5);
}

TEST_P(KeyValueStoreTest, NestedScopesCommitOnlyAtTheOutermost) {
  store_->SetInt("v", 0);
  {
    StoreTransaction outer(*store_);
    {
      StoreTransaction inner(*store_);
      store_->SetInt("v", 1);
      // An inner commit only closes its own level; the write stays pending until the outermost
      // scope commits.
      inner.Commit();
    }
    store_->SetInt("w", 2);
    // outer left without Commit: the inner commit must not have written anything
  }
  EXPECT_EQ(store_->GetInt("v"), 0);
  EXPECT_FALSE(store_->Has("w"));

  {
    StoreTransaction outer(*store_);
    // Both scopes share a block here, so they have to be committed in reverse order of opening,
    // inner first.
    StoreTransaction inner(*store_);
    store_->SetInt("v", 3);
    inner.Commit();
    outer.Commit();
  }
  EXPECT_EQ(store_->GetInt("v"), 3);
}

TEST_P(KeyValueStoreTest, InnerRollbackUndoesAllAndTheOuterCommitReportsIt) {
  store_->SetInt("v", 0);
  StoreTransaction outer(*store_);
  store_->SetInt("v", 1);
  {
    // This scope ends without Commit, which undoes the whole transaction at once, including the
    // outer scope's write of 1; the next read therefore gives 0, not 1.
    StoreTransaction inner(*store_);
    store_->SetInt("v", 2);
  }
  EXPECT_EQ(store_->GetInt("v"), 0);
  // The outer scope is still open but can no longer succeed, so writes are refused until it ends.
  // Accepting them would let work go on that the failing Commit below then loses.
  EXPECT_THROW(store_->SetInt("v", 3), StoreError);
  EXPECT_THROW(outer.Commit(), StoreError);
  EXPECT_EQ(store_->GetInt("v"), 0);

  // A new transaction after that works normally.
  StoreTransaction next(*store_);
  // outer is still in scope, but its failed Commit has already closed the transaction, so next is
  // an outermost scope itself and its Commit really writes.
  store_->SetInt("v", 4);
  next.Commit();
  EXPECT_EQ(store_->GetInt("v"), 4);
}

TEST_P(KeyValueStoreTest, CommitWithoutTransactionThrowsAndRollbackIsHarmless) {
  // A commit without a transaction is an error, whereas a rollback without one does nothing and
  // leaves stored values alone.
  EXPECT_THROW(store_->CommitTransaction(), StoreError);
  store_->SetInt("v", 1);
  store_->RollbackTransaction();
  EXPECT_EQ(store_->GetInt("v"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothStores, KeyValueStoreTest, ::testing::ValuesIn(kStoreKinds),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                           // The name becomes part of the test's name, so GoogleTest requires it
                           // to be unique and made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace stall
