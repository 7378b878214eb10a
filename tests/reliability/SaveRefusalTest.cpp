// Refusals are not damage: a read-only save, a save in a read-only folder, a folder in place of
// the save and a save another game holds are refused with the reason, left where they are, and
// open with their progress once the cause is gone. Each opening runs in a child process as the
// unprivileged user 65534 when the tests run as root, since root may write a read-only file.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/store/SaveRecovery.h"
#include "engine/store/SqliteStore.h"
#include "reliability/SimProgram.h"

namespace stall::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr const char* kProgressKey = "db_money_count";
constexpr std::int64_t kProgress = 987654321;

struct Opening {
  enum Outcome { Opened = 0, Refused = 3, OtherError = 4, NoUser = 5 } outcome = OtherError;
  std::string message;
};

// OpenOrRecover in a forked child, as user 65534 when this process is root.
Opening OpenInChild(const fs::path& file) {
  std::array<int, 2> pipeFds{};
  if (::pipe(pipeFds.data()) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    int code = Opening::OtherError;
    std::string message;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
      ::_exit(Opening::NoUser);
    }
    try {
      SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(file);
      code = opened.keptAs ? Opening::OtherError : Opening::Opened;
      message = opened.keptAs ? "kept aside as " + opened.keptAs->string() : "";
    } catch (const SaveRefusedError& e) {
      code = Opening::Refused;
      message = e.what();
    } catch (const std::exception& e) {
      message = e.what();
    }
    [[maybe_unused]] const auto written = ::write(pipeFds[1], message.data(), message.size());
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  Opening opening;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) opening.message.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  opening.outcome = WIFEXITED(status) ? static_cast<Opening::Outcome>(WEXITSTATUS(status)) : Opening::OtherError;
  return opening;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

struct Refusal {
  const char* what;
  const char* reason;
  // Makes the save unusable; returns what makes it usable again.
  std::function<std::function<void()>(const fs::path& folder, const fs::path& save)> refuse;
};

// Another game: a process that opens the save, writes to it and holds it until told to stop.
// (Not this process: closing any descriptor of the file here would drop the locks it holds.)
std::function<void()> HoldInAnotherProcess(const fs::path&, const fs::path& save) {
  std::array<int, 2> ready{};
  std::array<int, 2> stop{};
  if (::pipe(ready.data()) != 0 || ::pipe(stop.data()) != 0) return [] {};
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(ready[0]);
    ::close(stop[1]);
    auto store = SqliteStore::Open(save);
    store->SetLong("tap_count", 1);
    [[maybe_unused]] const auto written = ::write(ready[1], "r", 1);
    char ignored;
    [[maybe_unused]] const auto waited = ::read(stop[0], &ignored, 1);
    store.reset();
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(stop[0]);
  char signal = 0;
  [[maybe_unused]] const auto got = ::read(ready[0], &signal, 1);
  ::close(ready[0]);
  return [holder, stopFd = stop[1]] {
    ::close(stopFd);
    int status = 0;
    ::waitpid(holder, &status, 0);
  };
}

class SaveRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(SaveRefusalTest, TheSaveIsRefusedWithTheReasonAndLeftWhereItIs) {
  const Refusal& c = GetParam();
  TestFolder temp;
  const fs::path folder = temp / "saves";
  fs::create_directory(folder);
  const fs::path save = folder / "save.db";
  {
    auto store = SqliteStore::Open(save);
    store->SetLong(kProgressKey, kProgress);
  }
  ASSERT_EQ(::chown(temp.path().c_str(), kNobody, kNobody) == 0 || ::geteuid() != 0, true);
  ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody) == 0 || ::geteuid() != 0, true);
  ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody) == 0 || ::geteuid() != 0, true);
  const std::function<void()> restore = c.refuse(folder, save);
  const std::set<std::string> namesBefore = Names(folder);
  const std::string bytesBefore = fs::is_regular_file(save) ? ReadBytes(save) : std::string();

  const Opening refused = OpenInChild(save);
  if (refused.outcome == Opening::NoUser) GTEST_SKIP() << "cannot become user 65534 here";
  EXPECT_EQ(refused.outcome, Opening::Refused) << refused.message;
  EXPECT_NE(refused.message.find(c.reason), std::string::npos) << refused.message;
  EXPECT_NE(refused.message.find("the save was left where it is"), std::string::npos) << refused.message;
  EXPECT_EQ(Names(folder), namesBefore) << "nothing moved aside, nothing created";
  if (!bytesBefore.empty()) {
    EXPECT_EQ(ReadBytes(save), bytesBefore);
  }

  restore();
  if (fs::is_directory(save)) return;  // a folder in its place: nothing to open afterwards
  const Opening opened = OpenInChild(save);
  ASSERT_EQ(opened.outcome, Opening::Opened) << opened.message;
  EXPECT_EQ(SqliteStore::Open(save)->GetLong(kProgressKey), kProgress) << "the progress is all there";
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SaveRefusalTest,
    ::testing::Values(
        Refusal{"ReadOnlyFile", "is read-only",
                [](const fs::path&, const fs::path& save) {
                  fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                  return std::function<void()>([save] {
                    fs::permissions(save, fs::perms::owner_write, fs::perm_options::add);
                  });
                }},
        Refusal{"ReadOnlyFolder", "is in a read-only folder",
                [](const fs::path& folder, const fs::path&) {
                  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                  fs::perm_options::remove);
                  return std::function<void()>([folder] {
                    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
                  });
                }},
        Refusal{"FolderInItsPlace", "is a folder, not a save file",
                [](const fs::path& folder, const fs::path& save) {
                  fs::rename(save, folder / "elsewhere.db");
                  fs::create_directory(save);
                  return std::function<void()>([] {});
                }},
        Refusal{"InUseByAnotherGame", "is in use by another program", HoldInAnotherProcess}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace stall::testing
