// stallstream-frame-bench: one frame of the game scene at 1920x1080 on the desktop backend (a real
// SDL window, SDL's software renderer, the game's SdlRenderer), in CPU time of the whole process:
// events, the engine's tick and its draw, and the present. Needs a display; bench/run starts Xvfb
// when there is none. Budgets are judged by bench/run, not here.
// --smoke runs every benchmark a couple of times only, to prove they still build and run.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchWorld.h"
#include "SampleStats.h"
#include "engine/Resources.h"
#include "engine/store/SqliteStore.h"
#include "platform/sdl/SdlRenderer.h"

#ifndef STALL_BENCH_DATA_DIR
#error "STALL_BENCH_DATA_DIR must name a folder on a real file system"
#endif

namespace stall::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kFrameDelta = 1.0f / 60.0f;

bool gSmoke = false;
bool gFailed = false;
SDL_Renderer* gSdlRenderer = nullptr;

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

fs::path FreshStoreFile(const std::string& name) {
  const fs::path folder = STALL_BENCH_DATA_DIR;
  fs::create_directories(folder);
  const fs::path file = folder / name;
  for (const char* suffix : {"", "-wal", "-shm", "-journal", ".new"}) fs::remove(fs::path(file.string() + suffix));
  return file;
}

// tapEvery: a press every that many frames and its release halfway (0: no taps). whole: every frame
// is drawn whole, as when most of the screen changes (a scene switch, a window sliding in).
void BM_DesktopFrame(benchmark::State& state, std::int32_t stageId, int tapEvery, bool whole) {
  try {
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(FreshStoreFile("frame.db"), SqliteStore::Durability::Wal);
    Resources resources(STALL_ASSET_DIR);
    SdlRenderer renderer(gSdlRenderer, resources, SdlRenderer::FindKoreanFont());
    BenchWorld world(*store, &renderer);
    Engine& engine = world.GetEngine();
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(gSdlRenderer, &w, &h);
    if (w != kWidth || h != kHeight) throw std::runtime_error("the window draws at " + std::to_string(w) + "x" + std::to_string(h));
    engine.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    GameController& game = world.StartGameScene(stageId);
    // Warm the sprite and text caches, as the first seconds of play do.
    world.Driver().RunFrames(gSmoke ? 2 : 120);

    const Vec2 centre{w * 0.5f, h * 0.5f};
    const std::int64_t moneyBefore = game.moneyCount;
    SampleStats cpu(static_cast<std::size_t>(state.max_iterations));
    SampleStats mainThread(static_cast<std::size_t>(state.max_iterations));
    SampleStats wall(static_cast<std::size_t>(state.max_iterations));
    int frame = 0;
    for (auto _ : state) {
      const auto wallStart = std::chrono::steady_clock::now();
      const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
      const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      if (tapEvery > 0 && frame % tapEvery == 0) engine.GetInput().Push({0, PointerPhase::Down, centre});
      if (tapEvery > 0 && frame % tapEvery == tapEvery / 2) engine.GetInput().Push({0, PointerPhase::Up, centre});
      if (whole) renderer.InvalidateAll();
      engine.Tick(kFrameDelta);
      const double seconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
      mainThread.Add(CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
      state.SetIterationTime(seconds);
      cpu.Add(seconds);
      wall.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
      ++frame;
    }
    if (!engine.LastError().empty()) throw std::runtime_error(engine.LastError());
    if (tapEvery > 0 && frame >= tapEvery && game.moneyCount <= moneyBefore) {
      throw std::runtime_error("the taps earned nothing, so they did not reach the game");
    }
    cpu.Report(state, true);
    state.counters["wall_median_ms"] = wall.Quantile(0.5) * 1e3;
    state.counters["main_thread_median_ms"] = mainThread.Quantile(0.5) * 1e3;
  } catch (const std::exception& e) {
    gFailed = true;
    state.SkipWithError(e.what());
  }
}

void RegisterAll() {
  const benchmark::IterationCount frames = gSmoke ? 2 : 1200;
  benchmark::RegisterBenchmark("frame/stage1_idle", BM_DesktopFrame, 1, 0, false)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(frames);
  // Ten taps a second, a quick player's pace: money effects fly and the labels change.
  benchmark::RegisterBenchmark("frame/stage1_tapping", BM_DesktopFrame, 1, 6, false)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(frames);
  benchmark::RegisterBenchmark("frame/stage6_tapping", BM_DesktopFrame, 6, 6, false)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(frames);
  benchmark::RegisterBenchmark("frame/stage6_whole_redraw", BM_DesktopFrame, 6, 6, true)
      ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(gSmoke ? 2 : 300);
}

// The window and SDL's software renderer, as the desktop game draws by default.
bool OpenWindow(SDL_Window*& window) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "stallstream-frame-bench: cannot start SDL video (no display?): %s\n", SDL_GetError());
    return false;
  }
  IMG_Init(0);
  // The software renderer all the way: its frame reaches the X server as plain pixels, not through
  // a GL texture that a software GL would draw again on other threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow("stallstream-frame-bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                            kHeight, 0);
  if (window) gSdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!gSdlRenderer) {
    std::fprintf(stderr, "stallstream-frame-bench: cannot open a %dx%d software renderer: %s\n", kWidth, kHeight,
                 SDL_GetError());
    return false;
  }
  return true;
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
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  SDL_Window* window = nullptr;
  if (!stall::bench::OpenWindow(window)) return 1;
  stall::bench::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_DestroyRenderer(stall::bench::gSdlRenderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  // A benchmark that could not run is a failure, not a missing line.
  return stall::bench::gFailed ? 1 : 0;
}
