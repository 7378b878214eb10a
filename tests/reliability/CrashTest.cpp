// A player's process killed at random moments: a child plays a tapping, buying, stage-changing
// and playthrough-starting script against a real SQLite save and reports every line that has
// returned; the parent kills it with SIGKILL, then checks the file as the next start would find it.
// The kill moments come from the real clock (that is the point); what is checked never depends on them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "reliability/HeadlessGame.h"

namespace stall {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Dump = std::map<std::string, std::string>;

struct Line {
  std::string command;
  // Its writes must land together or not at all.
  bool allOrNothing = false;
};

struct Segment {
  std::string name;
  std::vector<Line> lines;
};

void AddTaps(std::vector<Line>& lines, int count) {
  for (int i = 0; i < count; ++i) lines.push_back({"tap"});
}

// Each segment starts from the save the one before it left; each ends where the next begins.
std::vector<Segment> BuildSegments() {
  std::vector<Segment> segments;

  Segment first{"FirstLaunch", {}};
  first.lines = {{"scene StartScene", true}, {"press canvas/StartButton"}, {"frames 2"}};
  AddTaps(first.lines, 12);  // the opening cuts and lines, then income
  first.lines.push_back({"call gameController.OnMainLevelupClick", true});
  first.lines.push_back({"call gameController.OnGemLevelupClick", true});
  AddTaps(first.lines, 3);
  first.lines.push_back({"call gameController.OnMainLevelupClick", true});
  segments.push_back(first);

  Segment next{"ContinuePlaythrough", {}};
  // What the end of a rich playthrough leaves: the ending has raised the playthrough number.
  next.lines = {{"store set db_money_count long 3000000"}, {"store set game_nth int 2"}, {"scene StartScene"},
                {"press canvas/ContinueButton"}, {"popup Yes", true}, {"frames 2"}};
  AddTaps(next.lines, 9);
  next.lines.push_back({"call gameController.OnMainLevelupClick", true});
  next.lines.push_back({"call gameController.OnGemLevelupClick", true});
  segments.push_back(next);

  Segment stage{"NextStage", {}};
  stage.lines = {{"store set db_money_count long 2500000"}, {"scene GameScene"}};
  AddTaps(stage.lines, 3);
  stage.lines.push_back({"call gameController.OnNextStageButtonClick"});
  stage.lines.push_back({"call gameController.OnNextStageDialogResult true"});
  stage.lines.push_back({"call gameController.OnNextStageFinalDialogResult true", true});
  stage.lines.push_back({"frames 2"});
  AddTaps(stage.lines, 4);
  stage.lines.push_back({"call gameController.OnMainLevelupClick", true});
  stage.lines.push_back({"call gameController.OnGemLevelupClick", true});
  segments.push_back(stage);

  Segment restart{"Restart", {}};
  restart.lines = {{"store set game_nth int 3"}, {"scene StartScene"}, {"press canvas/RestartButton"},
                   {"popup Yes", true}, {"frames 2"}};
  AddTaps(restart.lines, 8);
  restart.lines.push_back({"call gameController.OnMainLevelupClick", true});
  segments.push_back(restart);
  return segments;
}

constexpr int kKillsPerSegment = 50;

std::string Serialise(const Dump& dump) {
  std::string text;
  for (const auto& [key, value] : dump) text.append(key).append("=").append(value).append(";");
  return text;
}

Dump Deserialise(const std::string& text) {
  Dump dump;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t eq = text.find('=', at);
    const std::size_t end = text.find(';', eq);
    dump[text.substr(at, eq - at)] = text.substr(eq + 1, end - eq - 1);
    at = end + 1;
  }
  return dump;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(5);
    done += static_cast<std::size_t>(n);
  }
}

// The child's store: passes everything on and tells the parent each time a write has returned,
// then pauses a moment, so that a kill aimed between two writes often lands there. What is
// written, and in what order, is the game's own.
class ReportingStore : public KeyValueStore {
 public:
  ReportingStore(KeyValueStore& inner, int fd) : inner_(inner), fd_(fd) {}
  bool Has(std::string_view key) const override { return inner_.Has(key); }
  std::int64_t GetLong(std::string_view key) const override { return inner_.GetLong(key); }
  std::int32_t GetInt(std::string_view key) const override { return inner_.GetInt(key); }
  bool GetBool(std::string_view key) const override { return inner_.GetBool(key); }
  void SetLong(std::string_view key, std::int64_t value) override {
    inner_.SetLong(key, value);
    Wrote();
  }
  void SetInt(std::string_view key, std::int32_t value) override {
    inner_.SetInt(key, value);
    Wrote();
  }
  void SetBool(std::string_view key, bool value) override {
    inner_.SetBool(key, value);
    Wrote();
  }
  std::optional<std::vector<std::string>> ListKeys() const override { return inner_.ListKeys(); }
  void Delete(std::string_view key) override {
    inner_.Delete(key);
    Wrote();
  }
  void BeginTransaction() override {
    inner_.BeginTransaction();
    Wrote();
  }
  void CommitTransaction() override {
    inner_.CommitTransaction();
    Wrote();
  }
  void RollbackTransaction() override {
    inner_.RollbackTransaction();
    Wrote();
  }

 private:
  void Wrote() {
    WriteAll(fd_, "w\t" + std::to_string(++writes_) + "\n");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }

  KeyValueStore& inner_;
  int fd_;
  int writes_ = 0;
};

// Report r: the store as the child sees it once r lines have returned (0: after start-up).
void Report(int fd, int r, const KeyValueStore& store) {
  WriteAll(fd, std::to_string(r) + "\t" + Serialise(testing::DumpStore(store)) + "\n");
}

// The child: opens the save, plays the lines, reports after each. Never returns.
[[noreturn]] void RunChild(const fs::path& save, const Segment& segment, int fd) {
  int code = 0;
  try {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(save);
    ReportingStore reporting(*store, fd);
    testing::HeadlessGame game(reporting);
    Report(fd, 0, *store);
    for (std::size_t i = 0; i < segment.lines.size() && code == 0; ++i) {
      if (game.Run(segment.lines[i].command) != 0) {
        std::fprintf(stderr, "child: %s\n", game.Output().c_str());
        code = 3;
      } else {
        Report(fd, static_cast<int>(i) + 1, *store);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    code = 4;
  }
  _exit(code);
}

struct ChildRun {
  std::map<int, Dump> reports;
  int writes = 0;                 // store writes that had returned
  std::vector<int> writeLines;    // writeLines[n - 1]: the line the n-th write came from (-1: start-up)
  std::map<int, double> seconds;  // when each report arrived, from the fork
  bool exited = false;            // ended by itself, with exitCode
  int exitCode = -1;
};

class Child {
 public:
  Child(const fs::path& save, const Segment& segment) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    start_ = Clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      close(fds[0]);
      RunChild(save, segment, fds[1]);
    }
    close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    if (fd_ >= 0) close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads reports until report r has come (true) or the pipe ends (false).
  bool WaitForReport(int r) {
    while (run_.reports.count(r) == 0) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  // Reads until the child has told of its n-th store write (true) or the pipe ends (false).
  bool WaitForWrite(int n) {
    while (run_.writes < n) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  void Kill() { kill(pid_, SIGKILL); }

  // Reads to the end and reaps the child.
  ChildRun Finish() {
    while (ReadSome()) {
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    run_.exited = WIFEXITED(status);
    run_.exitCode = run_.exited ? WEXITSTATUS(status) : -1;
    return run_;
  }

 private:
  bool ReadSome() {
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      const std::size_t tab = line.find('\t');
      if (line.starts_with("w\t")) {
        run_.writes = std::stoi(line.substr(tab + 1));
        run_.writeLines.push_back(run_.reports.empty() ? -1 : run_.reports.rbegin()->first);
        continue;
      }
      const int r = std::stoi(line.substr(0, tab));
      run_.reports[r] = Deserialise(line.substr(tab + 1));
      run_.seconds[r] = std::chrono::duration<double>(Clock::now() - start_).count();
    }
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  Clock::time_point start_;
  std::string pending_;
  ChildRun run_;
};

void RemoveSave(const fs::path& save) {
  for (const char* suffix : {"", "-wal", "-shm", ".new"}) fs::remove(fs::path(save.string() + suffix));
}

void CopySave(const fs::path& from, const fs::path& to) {
  RemoveSave(to);
  if (!fs::exists(from)) return;
  fs::copy_file(from, to);
  if (fs::exists(from.string() + "-wal")) fs::copy_file(from.string() + "-wal", to.string() + "-wal");
}

// "ok" from SQLite's own check of the whole file, else its first complaint.
std::string IntegrityCheck(const fs::path& save) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(save.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    return "cannot open: " + error;
  }
  std::string result = "no answer";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// The store as the next start of the game finds it; an absent file reads as an empty store.
Dump ReadSave(const fs::path& save) {
  if (!fs::exists(save)) return {};
  return testing::DumpStore(*SqliteStore::Open(save));
}

std::string Describe(const Dump& dump) { return Serialise(dump); }

// Holds in every state the game may find, whatever the script: no negative counter, and either an
// empty store or exactly one prepared playthrough with its money.
::testing::AssertionResult Whole(const Dump& dump) {
  if (dump.empty()) return ::testing::AssertionSuccess();
  int prepared = 0;
  for (const auto& [key, value] : dump) {
    if (key.starts_with("game_nth_init_ok_") && value == "bool true") ++prepared;
    const bool counter = key == "db_money_count" || key == "db_gem_count" || key == "booster_count" ||
                         key.starts_with("stage_main_level_") || key == "gem_level";
    if (counter && value.find(" -") != std::string::npos) {
      return ::testing::AssertionFailure() << "negative " << key << " in " << Describe(dump);
    }
  }
  if (prepared != 1 || dump.count("db_money_count") == 0 || dump.count("game_nth") == 0) {
    return ::testing::AssertionFailure() << "a playthrough half-started: " << Describe(dump);
  }
  return ::testing::AssertionSuccess();
}

// The found state is the one before the interrupted line or the one after it; a line that need not
// be all or nothing may also have landed key by key.
::testing::AssertionResult BeforeOrAfter(const Dump& found, const Dump& before, const Dump& after, const Line& line) {
  if (found == before || found == after) return ::testing::AssertionSuccess();
  if (!line.allOrNothing) {
    Dump keys = before;
    keys.insert(after.begin(), after.end());
    keys.insert(found.begin(), found.end());
    bool mixed = true;
    for (const auto& [key, unused] : keys) {
      const auto value = [&key](const Dump& d) { return d.count(key) ? d.at(key) : std::string("absent"); };
      mixed = mixed && (value(found) == value(before) || value(found) == value(after));
    }
    if (mixed) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "killed in \"" << line.command << "\", the save holds " << Describe(found)
                                       << "\n  before: " << Describe(before) << "\n  after:  " << Describe(after);
}

struct Reference {
  std::vector<Dump> states;     // states[r]: after r lines
  std::vector<double> seconds;  // seconds[r]: from report r to r + 1 (seconds[0] from the fork)
  std::vector<std::vector<int>> allOrNothingWrites;  // per all-or-nothing line, its writes (from 1)
  int writes = 0;                       // store writes of the whole segment
};

class CrashTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("stall-crash-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path StartFile(std::size_t segment) const { return dir_ / ("start-" + std::to_string(segment) + ".db"); }

  // Plays every segment up to this one without a kill: the states and timings each line gives,
  // and the save each segment starts from.
  Reference PlayReference(const std::vector<Segment>& segments, std::size_t upTo) {
    const fs::path save = dir_ / "save.db";
    Reference reference;
    for (std::size_t s = 0; s <= upTo; ++s) {
      CopySave(StartFile(s), save);
      ChildRun run = Child(save, segments[s]).Finish();
      EXPECT_TRUE(run.exited && run.exitCode == 0) << segments[s].name << ": the script did not play through";
      EXPECT_EQ(run.reports.size(), segments[s].lines.size() + 1);
      CopySave(save, StartFile(s + 1));
      if (s < upTo) continue;
      reference.writes = run.writes;
      std::map<int, std::vector<int>> byLine;
      for (std::size_t n = 0; n < run.writeLines.size(); ++n) {
        const int line = run.writeLines[n];
        if (line >= 0 && segments[s].lines[static_cast<std::size_t>(line)].allOrNothing) {
          byLine[line].push_back(static_cast<int>(n) + 1);
        }
      }
      for (auto& [line, writes] : byLine) reference.allOrNothingWrites.push_back(writes);
      double last = 0.0;
      for (const auto& [r, dump] : run.reports) {
        reference.states.push_back(dump);
        reference.seconds.push_back(run.seconds[r] - last);
        last = run.seconds[r];
      }
    }
    return reference;
  }

  fs::path dir_;
};

TEST_P(CrashTest, KilledAnywhereTheSaveIsWholeAndKeepsEveryReturnedWrite) {
  const std::vector<Segment> segments = BuildSegments();
  const std::size_t index = static_cast<std::size_t>(GetParam());
  const Segment& segment = segments[index];
  const Reference reference = PlayReference(segments, index);
  ASSERT_EQ(reference.states.size(), segment.lines.size() + 1);
  ASSERT_FALSE(HasFailure());

  // The script does what it says: every all-or-nothing line changes at least two entries.
  for (std::size_t i = 0; i < segment.lines.size(); ++i) {
    if (!segment.lines[i].allOrNothing) continue;
    const Dump& before = reference.states[i];
    const Dump& after = reference.states[i + 1];
    int changed = 0;
    for (const auto& [key, value] : after) changed += before.count(key) == 0 || before.at(key) != value;
    for (const auto& [key, value] : before) changed += after.count(key) == 0;
    EXPECT_GE(changed, 2) << "\"" << segment.lines[i].command << "\" should write several entries";
  }

  std::mt19937 rng(1234u + static_cast<unsigned>(index));
  const fs::path save = dir_ / "save.db";
  const int lines = static_cast<int>(segment.lines.size());
  int interrupted = 0;
  int inAllOrNothing = 0;
  for (int kill = 0; kill < kKillsPerSegment && !HasFailure(); ++kill) {
    CopySave(StartFile(index), save);
    Child child(save, segment);
    if (kill % 2 == 0) {
      // A moment inside a line (-1: the start-up).
      const int target = std::uniform_int_distribution<int>(-1, lines - 1)(rng);
      const double span = reference.seconds[static_cast<std::size_t>(target + 1)] * 1.25;
      const double delay = std::uniform_real_distribution<double>(0.0, span)(rng);
      if (target < 0 || child.WaitForReport(target)) {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        child.Kill();
      }
    } else {
      // A moment just after a write, before the next one may have come; mostly in a line whose
      // writes must land together.
      const auto& lineWrites = reference.allOrNothingWrites;
      int target = std::uniform_int_distribution<int>(1, std::max(1, reference.writes))(rng);
      if (!lineWrites.empty() && kill % 4 != 1) {
        const auto& writes = lineWrites[std::uniform_int_distribution<std::size_t>(0, lineWrites.size() - 1)(rng)];
        target = writes[std::uniform_int_distribution<std::size_t>(0, writes.size() - 1)(rng)];
      }
      const double delay = std::uniform_real_distribution<double>(0.0, 300e-6)(rng);
      if (child.WaitForWrite(target)) {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        child.Kill();
      }
    }
    const ChildRun run = child.Finish();
    ASSERT_TRUE(!run.exited || run.exitCode == 0) << "the child failed on its own (exit " << run.exitCode << ")";

    // Every state the child reported as returned is the reference's: the same play, nothing lost.
    for (const auto& [r, dump] : run.reports) {
      ASSERT_EQ(Describe(dump), Describe(reference.states[static_cast<std::size_t>(r)])) << "report " << r;
    }
    const int done = run.reports.empty() ? -1 : run.reports.rbegin()->first;

    if (fs::exists(save)) {
      ASSERT_EQ(IntegrityCheck(save), "ok") << "kill " << kill;
    }
    const Dump found = ReadSave(save);
    ASSERT_TRUE(Whole(found)) << "kill " << kill;
    if (done == lines) {
      ASSERT_EQ(Describe(found), Describe(reference.states.back()));
    } else if (done < 0) {
      // Killed while opening the save: the segment's start or, on a first launch, nothing yet.
      ASSERT_TRUE(found == reference.states[0] || found.empty()) << Describe(found);
      ++interrupted;
    } else {
      const std::size_t r = static_cast<std::size_t>(done);
      ASSERT_TRUE(BeforeOrAfter(found, reference.states[r], reference.states[r + 1], segment.lines[r]))
          << "kill " << kill;
      ++interrupted;
      inAllOrNothing += segment.lines[r].allOrNothing;
    }
  }
  // Most kills must land inside the run, or the test would prove nothing.
  EXPECT_GE(interrupted, kKillsPerSegment / 2);
  std::printf("[ %s ] %d of %d kills interrupted the play, %d of them in an all-or-nothing line\n",
              segment.name.c_str(), interrupted, kKillsPerSegment, inAllOrNothing);
}

INSTANTIATE_TEST_SUITE_P(Segments, CrashTest, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return BuildSegments()[static_cast<std::size_t>(info.param)].name;
                         });

}  // namespace
}  // namespace stall
