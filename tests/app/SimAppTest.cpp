// The simulator's command line and script contract: exit codes, failure reports, the save file,
// the --data folder, and a start that fails on bad data leaving the save untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sim/SimApp.h"
#include "engine/store/SqliteStore.h"

namespace stall {
namespace {

namespace fs = std::filesystem;

struct SimRun {
  // Starts at a value that none of the tests expects, so a run that never set it cannot pass.
  int code = -1;
  std::string out;
  std::string err;
};

class SimAppTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests running side by side do not share files. It is
  // removed first because a run that was cut short may have left one behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("stall-sim-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Missing parent folders are created, so a name such as "data/Json/Messages.json" works. Binary
  // mode keeps "\n" as written, and the temporary stream closes at the end of its statement, so
  // the file is complete on return.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  // Runs the simulator in-process with a script file and extra options before it.
  SimRun Run(const std::string& script, std::vector<std::string> options = {}) {
    // The script's path goes last, after the options.
    options.push_back(Write("script.sim", script).string());
    return RunArgs(options);
  }

  SimRun RunArgs(const std::vector<std::string>& options) {
    // The first entry takes the place of the program name, as in a real argv.
    std::vector<std::string> args{"stallstream-sim"};
    args.insert(args.end(), options.begin(), options.end());
    // Filled only once args is complete: adding a string later could move the others and leave
    // these pointers dangling.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    SimRun run;
    run.code = RunSimApp(static_cast<int>(argv.size()), argv.data());
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    return run;
  }

  // A copy of the shipped tables that a test may change.
  fs::path CopyOfTables() {
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "Json");
    for (const auto& entry : fs::directory_iterator(fs::path(STALL_ASSET_DIR) / "Json")) {
      fs::copy_file(entry.path(), data / "Json" / entry.path().filename());
    }
    return data;
  }

  fs::path dir_;
};

TEST_F(SimAppTest, FailedExpectReportsLinePathExpectedAndActualAndExitsOne) {
  const SimRun run = Run("scene StartScene\nstate\nexpect startSceneController.gameNth == 5\nstate\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.out.find("line 3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("expect startSceneController.gameNth == 5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("path: startSceneController.gameNth"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("expected: == 5"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("actual: 1"), std::string::npos) << run.out;
  // The run ends at the failure: only the first state line was printed.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '{'), std::count(run.out.begin(), run.out.end(), '}'));
  // The second search starts one past the first hit, so finding nothing means that the state line
  // after the failed expect was not run.
  EXPECT_EQ(run.out.find("\"scene\"", run.out.find("\"scene\"") + 1), std::string::npos) << run.out;
}

// In each script the faulty line is the last one, which lets the loop work out the line number to
// expect from the script itself.
TEST_F(SimAppTest, ScriptErrorsExitTwoNamingTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"# comment\n\nfly away\n", "unknown command"},
      {"store set k float 1\n", "long, int or bool"},
      {"store set k int 99999999999\n", "32-bit"},
      {"scene StartScene\ncall startSceneController.NoSuchThing\n", "no operation"},
      {"scene StartScene\nexpect scene == StartScene\n", "state line first"},
      {"scene StartScene\nstate\nexpect scene ~ StartScene\n", "unknown comparison"},
      {"scene StartScene\nstate\nexpect scene < 3\n", "needs numbers"},
      {"frames many\n", "frames"},
      {"scene NoSuchScene\n", "NoSuchScene"},
      {"scene StartScene\npress canvas/Nowhere\n", "no node"},
      {"scene StartScene\npopup Yes\n", "no popup"},
      {"scene StartScene\npopup Maybe\n", "popup answer"},
      {"ad later\n", "ad outcome"},
      {"tap\n", "no scene"},
  };
  for (const auto& [script, mention] : cases) {
    SCOPED_TRACE(script);
    const SimRun run = Run(script);
    EXPECT_EQ(run.code, 2);
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    EXPECT_NE(run.err.find("line " + std::to_string(lines) + ":"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(mention), std::string::npos) << run.err;
  }
}

TEST_F(SimAppTest, BadCommandLinesExitTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fps", "0"}, {"--seed", "x"}, {"--seed"}, {"--colour"}, {"a.sim", "b.sim"},
      {"--data", (dir_ / "missing").string()}, {(dir_ / "missing.sim").string()},
  };
  for (const auto& options : cases) {
    SCOPED_TRACE(options.front());
    const SimRun run = RunArgs(options);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("stallstream-sim"), std::string::npos) << run.err;
  }
}

TEST_F(SimAppTest, SaveFileKeepsTheGameBetweenRuns) {
  const std::string save = (dir_ / "save.db").string();
  // An assert, since the second run only makes sense on the save that this one leaves.
  ASSERT_EQ(Run("scene StartScene\n", {"--save", save}).code, 0);
  // This script loads no scene, so the values it finds can only come from the save file.
  const SimRun second = Run("state\nexpect store.game_nth == 1\nexpect store.db_money_count == 10000\n", {"--save", save});
  EXPECT_EQ(second.code, 0) << second.out << second.err;
  // Without --save every run starts from an empty store.
  EXPECT_EQ(Run("state\nexpect store.game_nth == null\n").code, 0);
}

TEST_F(SimAppTest, DataFolderReplacesTheShippedTables) {
  const fs::path data = CopyOfTables();
  std::ifstream in(data / "Json" / "Messages.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the same file is written again below.
  in.close();
  const std::string anchor = "\"continue_game_warning\"";
  ASSERT_NE(text.find(anchor), std::string::npos);
  // Put a marker at the start of the warning's text.
  const std::size_t quote = text.find('"', text.find(':', text.find("\"message\"", text.find(anchor))) + 1);
  text.insert(quote + 1, "TEST-MARKER ");
  Write("data/Json/Messages.json", text);
  const SimRun run = Run(
      "store set game_nth int 2\nscene StartScene\npress canvas/ContinueButton\nstate\n", {"--data", data.string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("TEST-MARKER"), std::string::npos) << run.out;
}

TEST_F(SimAppTest, StartFailingOnBadDataExitsTwoAndLeavesTheSaveUntouched) {
  const fs::path data = CopyOfTables();
  // Replaces one table with JSON that breaks off in the middle of an object; the other tables stay
  // good.
  Write("data/Json/Messages.json", "{ \"data\": [ {\"message_id\": ");
  const std::string save = (dir_ / "save.db").string();
  const SimRun run = Run("scene StartScene\nstate\n", {"--data", data.string(), "--save", save});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Messages"), std::string::npos) << run.err;
  // Output must be empty because the run stops at the scene line, before the state line is
  // reached.
  EXPECT_EQ(run.out, "");
  // The title had prepared playthrough 1 before the table failed; none of it was kept.
  auto store = SqliteStore::Open(save);
  // The save is opened afresh from disk, so this sees what was really stored.
  EXPECT_TRUE(store->ListKeys()->empty());
}

TEST_F(SimAppTest, SameScriptAndSeedPrintTheSameLines) {
  const std::string script = "scene StartScene\npress canvas/StartButton\nframes 2\ntap 8\nwait 0.5\nstate\n";
  const SimRun first = Run(script, {"--seed", "42", "--fps", "30"});
  const SimRun second = Run(script, {"--seed", "42", "--fps", "30"});
  ASSERT_EQ(first.code, 0) << first.err;
  // Without this check, two runs that print nothing would pass as equal.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

}  // namespace
}  // namespace stall
