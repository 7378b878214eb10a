/*
 * Opens, checks and runs the save database over one connection and a fixed set of prepared
 * statements. Open judges an existing file by reading only (header, schema, length) before it
 * opens it for writing, configures it, prepares the statements and checks the pages. The typed
 * getters and setters all pass through Get and Set, which handle a type code beside each value.
 * Nested transactions share one SQLite transaction: depth_ counts the open scopes, rolledBack_
 * marks that the transaction is gone while scopes remain, and before_ holds the old values
 * CommittedEntries puts back.
 */
#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/store/SaveRecovery.h"
#include "engine/store/SqliteHandles.h"

namespace stall {

namespace {

namespace fs = std::filesystem;

// Open compares the stored schema with this text, so it must never change.
constexpr const char* kCreateSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";

// Indexed by the Statement enum in the header, so both must keep the same order: position 1 is
// kGet, the SELECT of type and value. The upsert at kSet replaces the type along with the value,
// so a key may change its type.
constexpr const char* kStatementSql[] = {
    "SELECT 1 FROM kv WHERE key = ?1",
    "SELECT type, value FROM kv WHERE key = ?1",
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "SELECT key FROM kv ORDER BY key",
    "DELETE FROM kv WHERE key = ?1",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

StoreError FileError(const fs::path& file, std::string_view what) {
  std::string text = "save store ";
  text.append(file.string()).append(": ").append(what);
  return StoreError(text);
}

// Reads the connection's latest error, so it must be called before another SQLite call on that
// connection replaces the text. A null connection means SQLite could not allocate one.
StoreError SqliteError(const fs::path& file, std::string_view what, sqlite3* db) {
  std::string text(what);
  text.append(" (").append(db ? sqlite3_errmsg(db) : "out of memory").append(")");
  return FileError(file, text);
}

// Leaves a cached statement ready for its next use, also when an error unwinds.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  // A SELECT that stopped on a row would otherwise keep its read open after the method returns.
  // Clearing the bindings drops the pointer to the caller's key, which may be gone by the next
  // use.
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// Binds without copying: the key outlives the step, and the guard clears it afterwards.
void BindKey(sqlite3_stmt* statement, std::string_view key, const fs::path& file) {
  if (key.size() > static_cast<std::size_t>(INT_MAX)) throw FileError(file, "key too long");
  // An empty view may have a null data pointer, which SQLite would bind as NULL; NULL equals no
  // key, not even the empty one.
  const char* text = key.data() ? key.data() : "";
  sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

// A URI that reads the main file only: no locks, no journal or WAL files, no writes.
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  for (char c : fs::absolute(file).lexically_normal().string()) {
    // These three have a meaning of their own in a URI and would cut the path short or be decoded:
    // "my#1.db" has to become "my%231.db".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri.push_back('%');
      uri.push_back(kHex[byte >> 4]);
      uri.push_back(kHex[byte & 0xF]);
    } else {
      uri.push_back(c);
    }
  }
  uri.append("?mode=ro&immutable=1");
  return uri;
}

// Refuses anything shorter than SQLite's 100-byte file header. That includes an empty file, which
// SQLite itself would accept as a new database and fill.
void CheckHeader(const fs::path& file) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                      'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FileError(file, "cannot be read");
  char header[100] = {};
  in.read(header, sizeof header);
  if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
      std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    throw FileError(file, "not a save store (not a SQLite database); the file was left as it was");
  }
}

std::int64_t PragmaNumber(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return -1;
  StatementHandle statement(raw);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int64(statement.get(), 0);
}

bool HasLogFrames(const fs::path& file) {
  fs::path wal = file;
  wal += "-wal";
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(wal, ec);
  return !ec && size > 0;
}

// A file cut short reads as zeros past its end, which SQLite takes for empty space: the pages
// it claims must all be there. A write-ahead log may hold the missing pages, so with one beside
// the main file only the full check after opening judges.
void CheckLength(const fs::path& file, sqlite3* db) {
  if (HasLogFrames(file)) return;
  const std::int64_t pages = PragmaNumber(db, "PRAGMA page_count");
  const std::int64_t pageSize = PragmaNumber(db, "PRAGMA page_size");
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (pages < 0 || pageSize <= 0 || ec) {
    throw SqliteError(file, "not a save store (unreadable SQLite file); the file was left as it was", db);
  }
  // With 3 pages of 4096 bytes the file needs 12288 bytes, so one of 10000 is refused. A file
  // longer than needed passes.
  const auto needed = static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize);
  if (size < needed) {
    throw FileError(file, "is cut short (" + std::to_string(size) + " bytes of the " + std::to_string(needed) +
                              " its pages need); the file was left as it was");
  }
}

void CheckSchema(const fs::path& file) {
  sqlite3* raw = nullptr;
  // This connection does not see the write-ahead log. The table is still found, because
  // CreateFresh makes it before Configure ever switches the file to WAL, so its schema row is in
  // the main file from the start.
  const int openRc = sqlite3_open_v2(ImmutableUri(file).c_str(), &raw,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbHandle db(raw);
  if (openRc != SQLITE_OK) throw SqliteError(file, "cannot be opened for checking", db.get());

  sqlite3_stmt* rawStatement = nullptr;
  if (sqlite3_prepare_v2(db.get(), "SELECT sql FROM sqlite_schema", -1, &rawStatement, nullptr) !=
      SQLITE_OK) {
    throw SqliteError(file, "not a save store (unreadable SQLite file); the file was left as it was",
                      db.get());
  }
  StatementHandle statement(rawStatement);
  int rows = 0;
  bool ours = false;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // Each row overwrites the flag, so it means something only together with the test for exactly
    // one row below. One row is right for our table: WITHOUT ROWID gives its primary key no index
    // entry in the schema.
    ours = sql && std::strcmp(sql, kCreateSql) == 0;
    ++rows;
  }
  if (rc != SQLITE_DONE) {
    throw SqliteError(file, "not a save store (unreadable SQLite file); the file was left as it was",
                      db.get());
  }
  if (rows != 1 || !ours) {
    throw FileError(file,
                    "not a save store of this game (a SQLite database with other tables); "
                    "the file was left as it was");
  }
  CheckLength(file, db.get());
}

// Builds the empty store beside the target and renames it in, so a crash never leaves half a store.
void CreateFresh(const fs::path& file) {
  // Made absolute first, since a bare file name has an empty parent path and would fail the folder
  // check.
  const fs::path folder = fs::absolute(file).parent_path();
  std::error_code missing;
  if (!fs::is_directory(folder, missing)) {
    throw FileError(file, "cannot be created (folder " + folder.string() + " does not exist)");
  }
  fs::path temp = file;
  temp += ".new";
  std::error_code ignored;
  fs::remove(temp, ignored);
  {
    // The block closes the connection before the rename below; Windows does not rename a file that
    // SQLite holds open.
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(temp.string().c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK || sqlite3_exec(db.get(), kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      // The error text belongs to the connection, so it is taken before the close, and the close
      // comes before the removal because an open file may not be removable.
      StoreError error = SqliteError(file, "cannot be created", db.get());
      db.reset();
      fs::remove(temp, ignored);
      throw error;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ignored);
    throw FileError(file, "cannot be created (" + ec.message() + ")");
  }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file, Durability durability) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // A missing file can also set ec, so this case is tested first; otherwise the first start would
  // end as a read error instead of creating the store.
  if (status.type() == fs::file_type::not_found) {
    CreateFresh(file);
  } else if (ec) {
    throw FileError(file, "cannot be read (" + ec.message() + ")");
  } else if (!fs::is_regular_file(status)) {
    throw FileError(file, "not a save store (not a regular file)");
  }
  // Nothing below may write until the file is known to be ours.
  CheckHeader(file);
  CheckSchema(file);

  sqlite3* raw = nullptr;
  // Opened without the CREATE flag, so a file that vanished since the checks is an error and not a
  // new, empty database.
  const int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    DbHandle db(raw);
    throw SqliteError(file, "cannot be opened", db.get());
  }
  // The store owns the connection from here, so a throw below closes it through the destructor.
  // Statements not yet prepared are null there, which sqlite3_finalize accepts.
  std::unique_ptr<SqliteStore> store(new SqliteStore(raw, file));
  // SQLite may quietly open a write-protected file read-only and report success, so this is asked
  // separately.
  if (sqlite3_db_readonly(raw, "main") == 1) throw FileError(file, "cannot be written");
  store->Configure(durability);
  store->Prepare();
  store->CheckIntact();
  return store;
}

// Members are set up in the order of their declaration: file_ comes before backups_ and files_,
// which read it after the parameter was moved from. backups_ keeps a reference to this store, so
// the object must stay at its address.
SqliteStore::SqliteStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)), backups_(*this, file_),
      files_(fs::absolute(file_).parent_path()) {}

StoreEntries SqliteStore::CommittedEntries() const {
  std::map<std::string, StoreEntry, std::less<>> entries;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv ORDER BY key", -1, &raw, nullptr) != SQLITE_OK) {
    Fail("cannot read its entries");
  }
  StatementHandle statement(raw);
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const int type = sqlite3_column_int(statement.get(), 1);
    // Rows of no known type are left out, and so do not reach a backup.
    if (!key || type < 1 || type > 3) continue;
    entries[key] = StoreEntry{key, static_cast<StoreValueType>(type), sqlite3_column_int64(statement.get(), 2)};
  }
  if (rc != SQLITE_DONE) Fail("cannot read its entries");
  // The rows read above include the open transaction's own writes. If a key held 5 and was set to
  // 9 inside the transaction, the row says 9 and its remembered entry puts 5 back. A key first
  // added inside is erased, and a deleted one returns to its sorted place in the map. With no
  // transaction open, before_ is empty.
  for (const Before& before : before_) {
    if (before.present) entries[before.key] = before.entry;
    else entries.erase(before.key);
  }
  StoreEntries list;
  list.reserve(entries.size());
  for (auto& [key, entry] : entries) list.push_back(std::move(entry));
  return list;
}

// Expects a path without a store, as CREATE TABLE fails on an existing one, and a duplicate key
// fails as well because the insert has no conflict clause. All rows go in as one transaction. A
// failure may leave a file behind, which the caller has to remove.
void SqliteStore::WriteNewFile(const fs::path& file, const StoreEntries& entries) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle db(raw);
  const auto fail = [&] { throw SqliteError(file, "cannot be written", db.get()); };
  if (rc != SQLITE_OK || sqlite3_exec(db.get(), kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail();
  }
  sqlite3_stmt* rawWrite = nullptr;
  if (sqlite3_prepare_v2(db.get(), "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1, &rawWrite, nullptr) !=
      SQLITE_OK) {
    fail();
  }
  StatementHandle write(rawWrite);
  for (const StoreEntry& entry : entries) {
    sqlite3_bind_text(write.get(), 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write.get(), 2, static_cast<int>(entry.type));
    sqlite3_bind_int64(write.get(), 3, entry.bits);
    if (sqlite3_step(write.get()) != SQLITE_DONE) fail();
    sqlite3_reset(write.get());
  }
  // This finalises the insert statement, so nothing is left pending on the connection when it
  // commits.
  write.reset();
  if (sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

// Must run before the write it belongs to, while the row still has its old value. Only the first
// write to a key counts: setting 5 to 7 and then to 9 keeps the 5, because the second call finds
// the key already listed.
void SqliteStore::RememberBefore(std::string_view key) {
  if (depth_ == 0) return;
  for (const Before& before : before_) {
    if (before.key == key) return;
  }
  Before before{std::string(key), false, {}};
  sqlite3_stmt* statement = statements_[kGet];
  {
    ResetOnExit reset(statement);
    BindKey(statement, key, file_);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const int type = sqlite3_column_int(statement, 0);
      // A row of unknown type is remembered as absent, which matches CommittedEntries leaving such
      // rows out.
      before.present = type >= 1 && type <= 3;
      before.entry = StoreEntry{before.key, static_cast<StoreValueType>(type), sqlite3_column_int64(statement, 1)};
    } else if (rc != SQLITE_DONE) {
      Fail("cannot read a key");
    }
  }
  before_.push_back(std::move(before));
}

SqliteStore::~SqliteStore() {
  // Finalised before the close, because sqlite3_close_v2 puts off the real closing, and with it
  // the release of the file, while a statement is still alive.
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  // Closing also rolls back a transaction left open.
  sqlite3_close_v2(db_);
}

void SqliteStore::Configure(Durability durability) {
  const bool wal = durability == Durability::Wal;
  // Set first, so the statements below wait up to 1000 ms for another program's lock before they
  // report the file as busy.
  sqlite3_busy_timeout(db_, 1000);
  // One game owns its save while it runs: with the file locked for the whole session, a commit
  // takes no file locks and the write-ahead log's index lives in memory, not in a -shm file, which
  // halves the cost of the save on every tap. Must come before the first read.
  if (wal && sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot take the save for this game");
  }
  auto failMode = [this] {
    const int code = sqlite3_errcode(db_);
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
      throw FileError(file_, "is in use by another program (is the game already running?)");
    }
    Fail("cannot set the journal mode");
  };
  sqlite3_stmt* raw = nullptr;
  const char* modeSql = wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
  if (sqlite3_prepare_v2(db_, modeSql, -1, &raw, nullptr) != SQLITE_OK) failMode();
  StatementHandle statement(raw);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) failMode();
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  // SQLite does not report an error when it cannot change the mode; it answers with the mode still
  // in force, so the answer has to be compared with the request.
  if (!mode || sqlite3_stricmp(mode, wal ? "wal" : "delete") != 0) {
    throw FileError(file_, std::string("journal mode stays ") + (mode ? mode : "unknown"));
  }
  statement.reset();
  const char* syncSql = wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
  if (sqlite3_exec(db_, syncSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot set the sync mode");
  }
}

void SqliteStore::CheckIntact() {
  sqlite3_stmt* raw = nullptr;
  std::string verdict;
  // The argument 1 stops the check at the first problem. A failure to prepare or step becomes the
  // verdict too, so only a literal "ok" lets the store open.
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &raw, nullptr) == SQLITE_OK) {
    StatementHandle statement(raw);
    if (sqlite3_step(statement.get()) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
      verdict = text ? text : "";
    } else {
      verdict = sqlite3_errmsg(db_);
    }
  } else {
    verdict = sqlite3_errmsg(db_);
  }
  if (verdict == "ok") return;
  // Closing would copy the log into the damaged file; it must stay as it was.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  throw FileError(file_, "is damaged (" + verdict + "); the file was left as it was");
}

// SQLite does not set the limit below the file's present size.
void SqliteStore::SetMaxPageCount(std::int64_t pages) {
  const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("cannot limit its size");
}

void SqliteStore::Checkpoint() {
  // Fails while this connection has a write transaction open, so call it outside one.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot move its log into the file");
  }
}

// Row by row on this connection, so it works inside an open transaction (where SQLite's backup
// and ATTACH refuse), into a store file made the same way as a fresh one.
void SqliteStore::CopyEntriesTo(const fs::path& copyFile) const {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(copyFile.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbHandle copy(raw);
  // Either connection can be the one that failed, so the caller passes the one whose error text is
  // wanted.
  const auto fail = [&](sqlite3* db) { throw SqliteError(file_, "cannot keep a copy as " + copyFile.string(), db); };
  if (rc != SQLITE_OK || sqlite3_exec(copy.get(), kCreateSql, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(copy.get(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(copy.get());
  }
  sqlite3_stmt* rawRead = nullptr;
  sqlite3_stmt* rawWrite = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv ORDER BY key", -1, &rawRead, nullptr) != SQLITE_OK) {
    fail(db_);
  }
  StatementHandle read(rawRead);
  if (sqlite3_prepare_v2(copy.get(), "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1, &rawWrite, nullptr) !=
      SQLITE_OK) {
    fail(copy.get());
  }
  StatementHandle write(rawWrite);
  int step;
  while ((step = sqlite3_step(read.get())) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) {
      // Passes each value on with its stored type and no check, so rows that CommittedEntries
      // would skip are kept as well. Read on the store's own connection, the copy also includes an
      // open transaction's writes.
      sqlite3_bind_value(write.get(), column + 1, sqlite3_column_value(read.get(), column));
    }
    if (sqlite3_step(write.get()) != SQLITE_DONE) fail(copy.get());
    sqlite3_reset(write.get());
  }
  if (step != SQLITE_DONE) fail(db_);
  if (sqlite3_exec(copy.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail(copy.get());
}

std::optional<std::string> SqliteStore::KeepCopy() {
  const fs::path target = SaveRecovery::AsideName(file_, std::chrono::system_clock::now(), "kept");
  fs::path temp = target;
  temp += ".new";
  std::error_code ignored;
  fs::remove(temp, ignored);
  try {
    CopyEntriesTo(temp);
  } catch (const StoreError&) {
    fs::remove(temp, ignored);
    throw;
  }
  // A link fails on a taken name, so a file that appeared meanwhile is never replaced.
  std::error_code ec;
  fs::create_hard_link(temp, target, ec);
  // Some file systems have no hard links, so the link can fail although the name is free; only
  // then is a rename used. symlink_status also sees a dangling link as taken. For a taken name ec
  // stays set and the throw below reports it.
  if (ec && !fs::exists(fs::symlink_status(target, ignored))) fs::rename(temp, target, ec);
  fs::remove(temp, ignored);
  if (ec) throw FileError(file_, "cannot keep a copy as " + target.string() + " (" + ec.message() + ")");
  return target.string();
}

void SqliteStore::Prepare() {
  for (int i = 0; i < kStatementCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i],
                           nullptr) != SQLITE_OK) {
      Fail("cannot prepare its statements");
    }
  }
}

bool SqliteStore::Has(std::string_view key) const {
  sqlite3_stmt* statement = statements_[kHas];
  ResetOnExit reset(statement);
  BindKey(statement, key, file_);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail("cannot look up a key");
}

std::int64_t SqliteStore::GetLong(std::string_view key) const {
  return Get(key, StoreValueType::Long);
}

std::int32_t SqliteStore::GetInt(std::string_view key) const {
  // The narrowing loses nothing: Get has already refused values outside 32 bits.
  return static_cast<std::int32_t>(Get(key, StoreValueType::Int));
}

bool SqliteStore::GetBool(std::string_view key) const {
  return Get(key, StoreValueType::Bool) != 0;
}

void SqliteStore::SetLong(std::string_view key, std::int64_t value) {
  Set(key, StoreValueType::Long, value);
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
  Set(key, StoreValueType::Int, value);
}

void SqliteStore::SetBool(std::string_view key, bool value) {
  Set(key, StoreValueType::Bool, value ? 1 : 0);
}

std::optional<std::vector<std::string>> SqliteStore::ListKeys() const {
  sqlite3_stmt* statement = statements_[kList];
  ResetOnExit reset(statement);
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The length comes from SQLite and not from a terminating zero, so a key with a zero byte
    // inside stays whole. It is asked for after the text, so it counts the UTF-8 bytes.
    keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
  }
  if (rc != SQLITE_DONE) Fail("cannot list its keys");
  return keys;
}

void SqliteStore::Delete(std::string_view key) {
  CheckWritable();
  RememberBefore(key);
  sqlite3_stmt* statement = statements_[kDelete];
  ResetOnExit reset(statement);
  BindKey(statement, key, file_);
  if (sqlite3_step(statement) != SQLITE_DONE) Fail("cannot delete a key");
}

// Only the outermost scope talks to SQLite. The depth rises after BEGIN has succeeded, so a failed
// begin leaves no scope to close. BEGIN IMMEDIATE takes the write lock here and not at the first
// write.
void SqliteStore::BeginTransaction() {
  if (depth_ == 0) {
    Run(kBegin, "cannot begin a transaction");
    rolledBack_ = false;
  }
  ++depth_;
}

void SqliteStore::CommitTransaction() {
  if (depth_ == 0) throw FileError(file_, "commit without an open transaction");
  if (--depth_ > 0) return;
  // The outermost scope ends here whatever follows, and the old values serve only an open
  // transaction.
  before_.clear();
  // Begin, begin, rollback leaves depth 1 with the flag set; the outer commit then brings the
  // depth to 0, clears the flag for the next transaction and throws, with no COMMIT sent.
  if (rolledBack_) {
    rolledBack_ = false;
    throw FileError(file_, "an inner transaction rolled back, so nothing was committed");
  }
  sqlite3_stmt* statement = statements_[kCommit];
  int rc;
  {
    ResetOnExit reset(statement);
    rc = sqlite3_step(statement);
  }
  if (rc != SQLITE_DONE) {
    // Built before the rollback, whose own SQLite calls would replace the error text.
    const StoreError error = SqliteError(file_, "cannot commit, nothing was written", db_);
    RollbackQuietly();
    throw error;
  }
}

void SqliteStore::RollbackTransaction() {
  // A failed commit has already brought the depth to 0, so a rollback that follows it during
  // unwinding does nothing.
  if (depth_ == 0) return;
  if (!rolledBack_) RollbackQuietly();
  // From depth 2 this leaves 1 and sets the flag, so the outer scope refuses writes; from depth 1
  // it leaves 0 and clears it. A further rollback in an outer scope then only counts down.
  rolledBack_ = --depth_ > 0;
}

// Has no default value: an absent key throws, and so does one stored under another type, even if
// its number would fit the type asked for.
std::int64_t SqliteStore::Get(std::string_view key, StoreValueType type) const {
  sqlite3_stmt* statement = statements_[kGet];
  ResetOnExit reset(statement);
  BindKey(statement, key, file_);
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) throw FileError(file_, StoreKeyMissingMessage(key));
  if (rc != SQLITE_ROW) Fail("cannot read a key");

  const std::int64_t code = sqlite3_column_int64(statement, 0);
  const std::int64_t value = sqlite3_column_int64(statement, 1);
  const bool isInteger = sqlite3_column_type(statement, 1) == SQLITE_INTEGER;
  if (code != static_cast<std::int64_t>(type)) {
    std::string stored = "unknown type " + std::to_string(code);
    if (code >= 1 && code <= 3) stored = StoreValueTypeName(static_cast<StoreValueType>(code));
    throw StoreTypeError(FileError(file_, StoreTypeMismatchMessage(key, stored, type)).what());
  }
  // The column takes any 64-bit integer, so the narrower types are checked here: 3000000000 is
  // refused as an Int, since the largest is 2147483647, and 2 is refused as a Bool.
  const bool inRange = type == StoreValueType::Long ||
                       (type == StoreValueType::Int && value >= INT32_MIN && value <= INT32_MAX) ||
                       (type == StoreValueType::Bool && (value == 0 || value == 1));
  if (!isInteger || !inRange) {
    std::string text = "key \"";
    text.append(key).append("\" holds a damaged ").append(StoreValueTypeName(type)).append(" value");
    throw FileError(file_, text);
  }
  return value;
}

void SqliteStore::Set(std::string_view key, StoreValueType type, std::int64_t value) {
  CheckWritable();
  RememberBefore(key);
  sqlite3_stmt* statement = statements_[kSet];
  ResetOnExit reset(statement);
  BindKey(statement, key, file_);
  sqlite3_bind_int(statement, 2, static_cast<int>(type));
  sqlite3_bind_int64(statement, 3, value);
  if (sqlite3_step(statement) == SQLITE_DONE) return;
  // SQLite may have dropped the whole transaction (disk full): keep the scope from committing.
  if (depth_ > 0 && sqlite3_get_autocommit(db_)) rolledBack_ = true;
  Fail("cannot write a key");
}

// After a rollback the connection is back in autocommit mode, so a write from a scope still open
// would be kept on its own, outside any transaction. Set and Delete call this before they touch
// anything.
void SqliteStore::CheckWritable() const {
  if (rolledBack_) {
    throw FileError(file_, "write refused, the open transaction was already rolled back");
  }
}

void SqliteStore::Run(Statement statement, std::string_view what) const {
  ResetOnExit reset(statements_[statement]);
  if (sqlite3_step(statements_[statement]) != SQLITE_DONE) Fail(what);
}

void SqliteStore::RollbackQuietly() {
  // Cleared before the early return, because the old values are no longer needed whether SQLite
  // rolled back by itself or does so below. depth_ and rolledBack_ are left to the callers.
  before_.clear();
  if (sqlite3_get_autocommit(db_)) return;  // SQLite already rolled it back
  sqlite3_stmt* statement = statements_[kRollback];
  ResetOnExit reset(statement);
  if (sqlite3_step(statement) != SQLITE_DONE) {
    Log::Error(SqliteError(file_, "cannot roll back", db_).what());
  }
}

void SqliteStore::Fail(std::string_view what) const { throw SqliteError(file_, what, db_); }

}  // namespace stall
