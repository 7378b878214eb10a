#include "engine/store/SaveRecovery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace stall {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

bool Taken(const fs::path& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

StoreError MoveError(const fs::path& from, const fs::path& to, const std::error_code& ec) {
  return StoreError("save store " + from.string() + ": cannot be kept aside as " + to.string() + " (" + ec.message() +
                    "); nothing was changed");
}

// A rename that never replaces: a hard link fails on an existing name; without links, look first.
void MoveNoReplace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (!ec) {
    fs::remove(from, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(to, ignored);
      throw MoveError(from, to, ec);
    }
    return;
  }
  if (Taken(to)) throw MoveError(from, to, std::make_error_code(std::errc::file_exists));
  fs::rename(from, to, ec);
  if (ec) throw MoveError(from, to, ec);
}

// Companions go first: a fresh store must never meet the old write-ahead log under its name.
void MoveAside(const fs::path& file, const fs::path& target) {
  std::vector<std::pair<fs::path, fs::path>> moved;
  try {
    for (std::string_view suffix : kCompanions) {
      const fs::path companion = WithSuffix(file, suffix);
      if (!Taken(companion)) continue;
      MoveNoReplace(companion, WithSuffix(target, suffix));
      moved.emplace_back(companion, WithSuffix(target, suffix));
    }
    MoveNoReplace(file, target);
  } catch (const StoreError&) {
    for (const auto& [from, to] : moved) {
      std::error_code ignored;
      fs::rename(to, from, ignored);
    }
    throw;
  }
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A folder of its own in the temporary folder, removed when the check ends.
class CheckFolder {
 public:
  CheckFolder() {
    std::random_device seed;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const fs::path candidate = base / ("stall-save-check-" + std::to_string(seed()));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) path_ = candidate;
    }
  }
  ~CheckFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  CheckFolder(const CheckFolder&) = delete;
  CheckFolder& operator=(const CheckFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

SaveRefusedError Refused(const fs::path& file, std::string_view why) {
  return SaveRefusedError("save store " + file.string() + ": " + std::string(why) +
                          "; the save was left where it is");
}

// SQLite's unix locks sit on the bytes from 2^30 on (pending, reserved, then the shared range);
// a game holding its save keeps them. Another process's lock shows; this one's own do not.
bool HeldByAnotherProgram(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  probe.l_start = 0x40000000;
  probe.l_len = 512;
  const bool held = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

// A save that is fine but may not be used now is refused, never moved: moving it would start a
// fresh game over a healthy one the player can still reach once the cause is gone.
void RefuseUnusable(const fs::path& file, const fs::file_status& status) {
  if (status.type() == fs::file_type::directory) {
    throw Refused(file, "is a folder, not a save file (move the folder away, or start with --save OTHER_FILE)");
  }
  if (status.type() != fs::file_type::regular) return;
  if (::access(file.c_str(), W_OK) != 0) {
    throw Refused(file, "is read-only (give this user permission to write it)");
  }
  const fs::path folder = fs::absolute(file).parent_path();
  if (::access(folder.c_str(), W_OK) != 0) {
    throw Refused(file, "is in a read-only folder " + folder.string() +
                            " (the game writes its log beside the save; give this user permission to write there)");
  }
  if (HeldByAnotherProgram(file)) {
    throw Refused(file, "is in use by another program (is the game already running?)");
  }
}

enum class Health { Readable, Damaged, OutOfReach };

// Opens and reads a copy (with its write-ahead log), so that the check itself never writes to
// the save. problem gets the store's error, naming the save rather than the copy.
Health CheckCopy(const fs::path& file, std::string& problem) {
  CheckFolder folder;
  if (folder.Path().empty()) return Health::OutOfReach;
  const fs::path copy = folder.Path() / "check.db";
  std::error_code ec;
  fs::copy_file(file, copy, ec);
  if (ec) return Health::OutOfReach;
  // The copy keeps the save's permissions; a read-only one would read as damaged.
  fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  const fs::path wal = WithSuffix(file, "-wal");
  if (Taken(wal)) {
    fs::copy_file(wal, WithSuffix(copy, "-wal"), ec);
    if (ec) return Health::OutOfReach;
    fs::permissions(WithSuffix(copy, "-wal"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    ec);
  }
  try {
    {
      const std::unique_ptr<SqliteStore> store = SqliteStore::Open(copy);
      // Walks every entry of the table, so damaged pages show here rather than in the middle of a game.
      store->ListKeys();
      store->Checkpoint();
    }
    // With the log moved in, the file alone must hold every page it claims.
    SqliteStore::Open(copy)->ListKeys();
  } catch (const StoreError& error) {
    problem = error.what();
    ReplaceAll(problem, copy.string(), file.string());
    return Health::Damaged;
  }
  return Health::Readable;
}

// A save whose copy read well and still does not open is refused as it is, never moved.
std::unique_ptr<SqliteStore> OpenOrRefuse(const fs::path& file) {
  try {
    return SqliteStore::Open(file);
  } catch (const SaveRefusedError&) {
    throw;
  } catch (const StoreError& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw;
    throw SaveRefusedError(std::string(error.what()) + "; the save was left where it is");
  }
}

}  // namespace

SaveRecovery::Result SaveRecovery::OpenOrRecover(const fs::path& file) {
  return OpenOrRecover(file, std::chrono::system_clock::now());
}

SaveRecovery::Result SaveRecovery::OpenOrRecover(const fs::path& file, std::chrono::system_clock::time_point now) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  RefuseUnusable(file, status);
  // Absent: a fresh store; a device: the store's own refusal. Neither is moved.
  if (status.type() != fs::file_type::regular) return Result{OpenOrRefuse(file), {}, {}};

  std::string problem;
  if (CheckCopy(file, problem) != Health::Damaged) return Result{OpenOrRefuse(file), {}, {}};

  const fs::path target = AsideName(file, now);
  MoveAside(file, target);
  Log::Warning(problem + "; it was kept as " + target.string() + " and a fresh save starts");
  return Result{SqliteStore::Open(file), target, problem};
}

fs::path SaveRecovery::AsideName(const fs::path& file, std::chrono::system_clock::time_point now) {
  return AsideName(file, now, "damaged");
}

fs::path SaveRecovery::AsideName(const fs::path& file, std::chrono::system_clock::time_point now,
                                 std::string_view tag) {
  using namespace std::chrono;
  const sys_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{floor<seconds>(now - day)};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));

  const std::string base = file.stem().string() + "." + std::string(tag) + "-" + stamp;
  const std::string extension = file.extension().string();
  for (int n = 1; n <= 100000; ++n) {
    const std::string suffix = n == 1 ? std::string() : "-" + std::to_string(n);
    const fs::path candidate = file.parent_path() / (base + suffix + extension);
    bool free = !Taken(candidate);
    for (std::string_view companion : kCompanions) free = free && !Taken(WithSuffix(candidate, companion));
    if (free) return candidate;
  }
  throw StoreError("save store " + file.string() + ": no free name to keep it aside as " + base + extension);
}

}  // namespace stall
