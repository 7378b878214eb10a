/*
 * Turns the argument list into options, plays the requested playthroughs on an in-memory store,
 * and reports on them. RunBalanceApp parses first and then calls Run, which has Play collect the
 * results and hands them to the table, the optional chart and the optional bounds check. A
 * listener on the developer log is in place for the whole of Run, because the number of lines it
 * counts goes into both the report and the exit code. Errors travel as exceptions up to
 * RunBalanceApp, which prints them and returns 2.
 */
#include "app/sim/BalanceApp.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/BalanceBounds.h"
#include "app/sim/BalanceChart.h"
#include "app/sim/BalanceModel.h"
#include "app/sim/BalancePlayer.h"
#include "app/sim/BalanceReport.h"
#include "app/sim/ScriptValues.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"

#ifndef STALL_ASSET_DIR
#error "STALL_ASSET_DIR must name the asset folder"
#endif

namespace stall {

namespace {

constexpr const char* kUsage =
    "usage: stallstream-sim balance [--model casual|typical|fast] [--playthroughs N] [--seed N] [--data DIR]\n"
    "                               [--limit-hours H] [--chart FILE.svg] [--check] [--trace]";

// The values here apply to each option that is not given; an empty dataDir leaves the built-in
// asset folder unmapped, and an empty chart writes no file.
struct BalanceOptions {
  std::string model = "typical";
  int playthroughs = 5;
  std::uint64_t seed = 1;
  double limitHours = 10.0;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> chart;
  bool check = false;
  bool trace = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Moves the caller's index onto the value, so the loop in ParseOptions steps over it. With "--seed
// 7", i goes from the option to "7" here, and the loop's own increment then reaches the next
// option.
std::string Value(int argc, char** argv, int& i) {
  if (i + 1 >= argc) throw UsageError(std::string(argv[i]) + " needs a value");
  return argv[++i];
}

// Both ends of the range are allowed, and text that does not parse gets the same message as a
// number outside it. The casts in ParseOptions rely on this check: 1 to 20 always fits an int.
std::int64_t WholeNumber(const std::string& option, const std::string& text, std::int64_t low, std::int64_t high) {
  const auto value = ParseInt64(text);
  if (!value || *value < low || *value > high) {
    throw UsageError(option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", got \"" + text + "\"");
  }
  return *value;
}

BalanceOptions ParseOptions(int argc, char** argv) {
  BalanceOptions options;
  // Starts at 1 because argv[0] is the command name. An option given twice keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--model") {
      options.model = Value(argc, argv, i);
      // Run dereferences the result of ByName without testing it, so an unknown name has to be
      // stopped here.
      if (!BalanceModel::ByName(options.model)) throw UsageError("unknown model \"" + options.model + "\"");
    } else if (arg == "--playthroughs") {
      options.playthroughs = static_cast<int>(WholeNumber(arg, Value(argc, argv, i), 1, 20));
    } else if (arg == "--seed") {
      // The text is parsed as a signed number, so seeds end at INT64_MAX; the lower bound of 0
      // keeps the cast from changing the value.
      options.seed = static_cast<std::uint64_t>(WholeNumber(arg, Value(argc, argv, i), 0, INT64_MAX));
    } else if (arg == "--limit-hours") {
      options.limitHours = static_cast<double>(WholeNumber(arg, Value(argc, argv, i), 1, 100));
    } else if (arg == "--data") {
      options.dataDir = Value(argc, argv, i);
      if (!std::filesystem::is_directory(*options.dataDir / "Json")) {
        throw UsageError("--data " + options.dataDir->string() + ": no folder " + (*options.dataDir / "Json").string());
      }
    } else if (arg == "--chart") {
      options.chart = Value(argc, argv, i);
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--check") {
      options.check = true;
    } else {
      throw UsageError("unknown argument " + arg);
    }
  }
  return options;
}

// Developer-log lines of the run: plain lines are not taken, so the game does not even build them
// (every tap writes one); warnings and errors are counted and the first few shown, since they
// point at table faults.
class QuietLog {
 public:
  // The listener holds this object's address, so the object must stay where it is until the
  // destructor puts the previous listener back; that is why copying is deleted. Lines past kShown
  // still count: the 21st raises the total but is not printed.
  QuietLog()
      : previous_(Log::SetListener({[this](LogLevel, std::string_view line) {
                                      if (++count_ <= kShown) std::cerr << "balance: log: " << line << '\n';
                                    },
                                    LogLevel::Warning})) {}
  ~QuietLog() { Log::SetListener(std::move(previous_)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  int Count() const { return count_; }

 private:
  static constexpr int kShown = 20;
  // Must stay declared before previous_, whose initializer installs a listener that uses this
  // counter.
  int count_ = 0;
  Log::Listener previous_;
};

std::vector<BalancePlaythroughResult> Play(const BalanceOptions& options, const BalanceModel& model) {
  Resources resources(STALL_ASSET_DIR);
  if (options.dataDir) resources.MapFolder("Json/", *options.dataDir);
  MemoryStore store;
  GameDB::GetInstance().UseStore(&store);
  std::vector<BalancePlaythroughResult> runs;
  {
    Engine engine(EngineServices{&resources, nullptr, nullptr, &store, nullptr, nullptr}, options.seed);
    engine.RegisterScene("GameScene", [](Scene& scene) { BalancePlayer::BuildScene(scene); });
    BalancePlayer player(engine, model);
    if (options.trace) player.SetTrace(&std::cerr);
    for (int n = 1; n <= options.playthroughs; ++n) {
      if (options.trace) std::cerr << "playthrough " << n << '\n';
      runs.push_back(player.PlayPlaythrough(n, options.limitHours * 3600.0));
      // The unfinished playthrough stays in the results as the last entry: if the second of five
      // runs out of time, two results come back and the remaining three are not played.
      if (!runs.back().finished) break;
    }
  }
  GameDB::GetInstance().UseStore(nullptr);
  return runs;
}

int Run(const BalanceOptions& options) {
  const BalanceModel model = *BalanceModel::ByName(options.model);
  QuietLog log;
  const std::vector<BalancePlaythroughResult> runs = Play(options, model);
  BalanceReport::WriteTable(std::cout, model.name, runs);
  if (log.Count() > 0) std::cout << "The game logged " << log.Count() << " warnings or errors (see stderr).\n\n";
  if (options.chart && !runs.empty()) {
    std::ofstream file(*options.chart);
    // The table is already on standard output at this point; the exception skips the check and
    // ends as exit code 2.
    if (!file) throw std::runtime_error("cannot write the chart " + options.chart->string());
    BalanceChart::WriteSvg(file, model.name, runs.front());
  }
  // Without --check the exit code is 0 even when a playthrough did not finish or the game logged
  // warnings.
  if (!options.check) return 0;
  const BalanceBounds bounds = BalanceBounds::ForModel(model.name);
  const std::vector<std::string> failures = BalanceReport::CheckBounds(bounds, runs);
  BalanceReport::WriteChecks(std::cout, bounds, failures);
  // A single logged warning is enough to return 1, even if every bound holds.
  return failures.empty() && log.Count() == 0 ? 0 : 1;
}

}  // namespace

int RunBalanceApp(int argc, char** argv) {
  try {
    return Run(ParseOptions(argc, argv));
  } catch (const UsageError& e) {
    std::cerr << "stallstream-sim balance: " << e.what() << '\n' << kUsage << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "stallstream-sim balance: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace stall
