// stallstream-bench: the game's budgets that need no screen. A counted tap on the real SQLite store
// (WAL, and the synchronous=FULL rollback-journal baseline), the game scene's start with every
// shipped table, the simulator's taps per second through the whole game path, with a breakdown
// of where a simulated tap's time goes, and one whole balance playthrough of the typical player.
// Budgets are judged by bench/run, not here.
// --smoke runs every benchmark a couple of times only, to prove they still build and run.
#include <sys/vfs.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchWorld.h"
#include "SampleStats.h"
#include "app/sim/BalanceModel.h"
#include "app/sim/BalancePlayer.h"
#include "app/sim/BalanceResult.h"
#include "app/sim/ScriptRunner.h"
#include "scenes/GameSceneController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"

#ifndef STALL_BENCH_DATA_DIR
#error "STALL_BENCH_DATA_DIR must name a folder on a real file system"
#endif

namespace stall::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool gSmoke = false;
bool gFailed = false;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Iteration counts: large enough for stable medians, tiny in a smoke run.
benchmark::IterationCount Runs(benchmark::IterationCount full) { return gSmoke ? 2 : full; }

// A fresh store file in the bench folder, which must not be tmpfs: fsync there costs nothing.
fs::path FreshStoreFile(const std::string& name) {
  const fs::path folder = STALL_BENCH_DATA_DIR;
  fs::create_directories(folder);
  struct statfs info {};
  constexpr long kTmpfsMagic = 0x01021994;
  if (statfs(folder.c_str(), &info) == 0 && info.f_type == kTmpfsMagic) {
    throw std::runtime_error(folder.string() + " is on tmpfs; the store benchmarks need a real file system");
  }
  const fs::path file = folder / name;
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".new"}) {
    fs::remove(fs::path(file.string() + suffix));
  }
  return file;
}

// Runs body, turning a thrown error into a skipped benchmark that names it.
template <class Body>
void Guarded(benchmark::State& state, Body&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    gFailed = true;
    state.SkipWithError(e.what());
  }
}

// One counted tap at a time, timed alone; a frame runs untimed between taps so the money
// effects age and leave as they do between a player's taps. A tap the game ignores (an attack
// has the clicker off) is not a counted tap, so it gives no sample.
void TimeCountedTaps(benchmark::State& state, BenchWorld& world, GameController& game) {
  SampleStats samples(static_cast<std::size_t>(state.max_iterations));
  std::int64_t ignored = 0;
  for (auto _ : state) {
    const std::int64_t before = game.moneyCount;
    const Clock::time_point start = Clock::now();
    game.HandleClickerDown(false);
    const double seconds = SecondsSince(start);
    state.SetIterationTime(seconds);
    if (game.moneyCount != before) {
      samples.Add(seconds);
    } else {
      ++ignored;
    }
    world.Driver().RunFrames(1);
  }
  if (samples.Count() == 0) throw std::runtime_error("the taps earned nothing, so none was counted");
  samples.Report(state);
  state.counters["ignored_taps"] = static_cast<double>(ignored);
}

void BM_CountedTapSqlite(benchmark::State& state, SqliteStore::Durability durability, const char* file) {
  Guarded(state, [&] {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(FreshStoreFile(file), durability);
    HeadlessRenderer renderer;
    BenchWorld world(*store, &renderer);
    GameController& game = world.StartGameScene(1);
    TimeCountedTaps(state, world, game);
  });
}

void BM_CountedTapMemory(benchmark::State& state) {
  Guarded(state, [&] {
    MemoryStore store;
    HeadlessRenderer renderer;
    BenchWorld world(store, &renderer);
    GameController& game = world.StartGameScene(1);
    TimeCountedTaps(state, world, game);
  });
}

// The layout's scene entry, timing its whole start-up: InitGame and StartGame with every table.
class TimedGameSceneController : public GameSceneController {
 public:
  explicit TimedGameSceneController(SampleStats* samples) : samples_(samples) {}
  void Start() override {
    const Clock::time_point start = Clock::now();
    GameSceneController::Start();
    samples_->Add(SecondsSince(start));
  }

 private:
  SampleStats* samples_;
};

void ForgetOpening() {
  KeyValueStore& store = GameDB::GetInstance().Store();
  store.Delete(std::string(GameDB::DBKEY_IS_CHAR_SCRIPT_DONE) + "st01_start");
  store.Delete(std::string(GameDB::DBKEY_IS_SHORT_CUT_DONE) + std::string(GameController::START_SHORT_CUT_ID));
}

// firstLaunch: stage 1 with its opening script and cuts still to play; else a returning stage.
void BM_GameSceneStart(benchmark::State& state, std::int32_t stageId, bool firstLaunch) {
  Guarded(state, [&] {
    std::unique_ptr<SqliteStore> store =
        SqliteStore::Open(FreshStoreFile("scene-start.db"), SqliteStore::Durability::Wal);
    HeadlessRenderer renderer;
    BenchWorld world(*store, &renderer);
    SampleStats starts(static_cast<std::size_t>(state.max_iterations) + 1);
    SampleStats wholeLoads(static_cast<std::size_t>(state.max_iterations));
    world.Registry().Register("GameSceneController",
                              [&starts] { return std::make_unique<TimedGameSceneController>(&starts); });
    world.PrepareReturningSave(stageId);
    for (auto _ : state) {
      if (firstLaunch) ForgetOpening();
      const std::size_t before = starts.Count();
      const Clock::time_point start = Clock::now();
      world.LoadScene("GameScene");
      const double seconds = SecondsSince(start);
      if (starts.Count() != before + 1 || !world.GetEngine().LastError().empty()) {
        throw std::runtime_error("GameScene did not start: " + world.GetEngine().LastError());
      }
      wholeLoads.Add(seconds);
      state.SetIterationTime(seconds);
    }
    starts.Report(state, true);
    state.counters["scene_load_median_ms"] = wholeLoads.Quantile(0.5) * 1e3;
  });
}

// The player's first tap on 시작 in a fresh program: the title up for idleFrames frames (its idle
// steps read the game scene's files; 0 leaves them all to the tap), then the switch and the game
// scene's start, timed together as the tap's frames run them.
void BM_FirstSwitchFromTitle(benchmark::State& state, int idleFrames) {
  Guarded(state, [&] {
    SampleStats switches(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
      state.PauseTiming();
      MemoryStore store;
      HeadlessRenderer renderer;
      BenchWorld world(store, &renderer);
      world.PrepareReturningSave(1);
      world.LoadScene("StartScene");
      world.Driver().RunFrames(idleFrames);
      state.ResumeTiming();
      const Clock::time_point start = Clock::now();
      world.LoadScene("GameScene");
      const double seconds = SecondsSince(start);
      state.SetIterationTime(seconds);
      if (!GameController::GetInstance() || !world.GetEngine().LastError().empty()) {
        throw std::runtime_error("GameScene did not start: " + world.GetEngine().LastError());
      }
      switches.Add(seconds);
    }
    switches.Report(state, true);
  });
}

// A stream that swallows what the script prints, as a run piped to nowhere would.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The simulator exactly as stallstream-sim runs it: the in-memory store, the headless renderer,
// the script runner; "tap N" is a press in one frame and its release in the next.
// draw false: the same without a renderer, to show what the headless draw walk costs.
void BM_SimulatorTapCommand(benchmark::State& state, bool draw) {
  Guarded(state, [&] {
    MemoryStore store;
    HeadlessRenderer renderer;
    BenchWorld world(store, draw ? &renderer : nullptr);
    NullBuffer sink;
    std::ostream out(&sink);
    ScriptRunner runner(world.GetEngine(), world.Driver(), store, &world.Adverts(), out, out);
    world.PrepareReturningSave(1);
    if (runner.RunLine("scene GameScene", 1) != ScriptRunner::kSuccess) throw std::runtime_error("scene did not start");
    GameController& game = *GameController::GetInstance();
    const int taps = gSmoke ? 10 : 1000;
    const std::string line = "tap " + std::to_string(taps);
    std::int64_t issued = 0;
    double earning = 0.0;
    for (auto _ : state) {
      const std::int64_t before = game.moneyCount;
      const std::int64_t perTap = game.CalcClickMoneyCount();
      if (runner.RunLine(line, 2) != ScriptRunner::kSuccess) throw std::runtime_error("tap command failed");
      state.PauseTiming();
      // An attack may take some taps (the avoid game); most must still reach the clicker.
      if (perTap > 0) earning += static_cast<double>(game.moneyCount - before) / static_cast<double>(perTap);
      issued += taps;
      // A playthrough script reads the state now and then, which also empties the log capture.
      runner.RunLine("state", 3);
      state.ResumeTiming();
    }
    if (issued > 0 && earning < 0.5 * static_cast<double>(issued)) {
      throw std::runtime_error("fewer than half of the simulated taps earned money: they are not reaching the game");
    }
    state.SetItemsProcessed(issued);
    state.counters["counted_share"] = issued > 0 ? earning / static_cast<double>(issued) : 0.0;
    state.counters["frames_per_tap"] = 2;
  });
}

// One frame of the running game scene with no input: what each simulated frame costs at least.
void BM_SimulatorFrame(benchmark::State& state, bool draw) {
  Guarded(state, [&] {
    MemoryStore store;
    HeadlessRenderer renderer;
    BenchWorld world(store, draw ? &renderer : nullptr);
    world.StartGameScene(1);
    for (auto _ : state) world.Driver().RunFrames(1);
    state.SetItemsProcessed(state.iterations());
  });
}

// Counts the warnings and errors logged while it lives. Plain lines are not taken, as in the
// balance run, so the game does not build them.
class WarningCounter {
 public:
  WarningCounter()
      : previous_(Log::SetListener({[this](LogLevel, std::string_view) { ++count_; }, LogLevel::Warning})) {}
  ~WarningCounter() { Log::SetListener(std::move(previous_)); }
  WarningCounter(const WarningCounter&) = delete;
  WarningCounter& operator=(const WarningCounter&) = delete;
  int Count() const { return count_; }

 private:
  int count_ = 0;
  Log::Listener previous_;
};

// Binds GameDB to a fresh in-memory store for its lifetime.
class FreshMemorySave {
 public:
  FreshMemorySave() { GameDB::GetInstance().UseStore(&store_); }
  ~FreshMemorySave() { GameDB::GetInstance().UseStore(nullptr); }
  FreshMemorySave(const FreshMemorySave&) = delete;
  FreshMemorySave& operator=(const FreshMemorySave&) = delete;
  MemoryStore& Store() { return store_; }

 private:
  MemoryStore store_;
};

// One playthrough of the balance report's typical player, as `stallstream-sim balance --model typical
// --playthroughs 1` plays it: a fresh in-memory save, every stage's tables loaded at its start.
// Reports simulated taps (own and booster) per CPU second; the whole process adds its start-up.
void BM_BalancePlaythrough(benchmark::State& state) {
  Guarded(state, [&] {
    const BalanceModel model = *BalanceModel::ByName("typical");
    WarningCounter warnings;
    std::int64_t taps = 0;
    for (auto _ : state) {
      Resources resources(STALL_ASSET_DIR);
      FreshMemorySave save;
      Engine engine(EngineServices{&resources, nullptr, nullptr, &save.Store(), nullptr, nullptr}, 1);
      engine.RegisterScene("GameScene", [](Scene& scene) { BalancePlayer::BuildScene(scene); });
      BalancePlayer player(engine, model);
      const BalancePlaythroughResult run = player.PlayPlaythrough(1, 10.0 * 3600.0);
      if (!run.finished) throw std::runtime_error("the playthrough did not finish: " + run.stopReason);
      for (const BalanceStageResult& stage : run.stages) taps += stage.taps + stage.boosterTaps;
    }
    if (warnings.Count() > 0) {
      throw std::runtime_error("the game logged " + std::to_string(warnings.Count()) + " warnings or errors");
    }
    state.SetItemsProcessed(taps);
    state.counters["taps_per_playthrough"] = static_cast<double>(taps) / static_cast<double>(state.iterations());
  });
}

void RegisterAll() {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("tap/sqlite_wal", BM_CountedTapSqlite, SqliteStore::Durability::Wal, "tap-wal.db")
      ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Runs(20000));
  RegisterBenchmark("tap/sqlite_fullsync_nowal", BM_CountedTapSqlite, SqliteStore::Durability::FullSyncNoWal,
                    "tap-fullsync.db")
      ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Runs(400));
  RegisterBenchmark("tap/memory", BM_CountedTapMemory)
      ->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(Runs(20000));
  RegisterBenchmark("scene_start/stage1_first_launch", BM_GameSceneStart, 1, true)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(40));
  RegisterBenchmark("scene_start/stage6_returning", BM_GameSceneStart, 6, false)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(40));
  RegisterBenchmark("scene_start/first_switch_from_title", BM_FirstSwitchFromTitle, 60)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(20));
  RegisterBenchmark("scene_start/first_switch_unprepared", BM_FirstSwitchFromTitle, 0)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(Runs(20));
  RegisterBenchmark("sim/tap_command", BM_SimulatorTapCommand, true)
      ->Unit(benchmark::kMillisecond)->Iterations(Runs(40));
  RegisterBenchmark("sim/tap_command_nodraw", BM_SimulatorTapCommand, false)
      ->Unit(benchmark::kMillisecond)->Iterations(Runs(40));
  RegisterBenchmark("sim/balance_playthrough_typical", BM_BalancePlaythrough)
      ->Unit(benchmark::kMillisecond)->Iterations(Runs(20));
  RegisterBenchmark("sim/frame", BM_SimulatorFrame, true)->Unit(benchmark::kMicrosecond)->Iterations(Runs(20000));
  RegisterBenchmark("sim/frame_nodraw", BM_SimulatorFrame, false)
      ->Unit(benchmark::kMicrosecond)->Iterations(Runs(20000));
}

}  // namespace
}  // namespace stall::bench

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      stall::bench::gSmoke = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  stall::bench::RegisterAll();
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark that could not run is a failure, not a missing line.
  return stall::bench::gFailed ? 1 : 0;
}
