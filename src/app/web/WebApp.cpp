#include "app/web/WebApp.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/ScriptRunner.h"
#include "app/web/WebFrameDriver.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebStore.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

extern "C" {
void stall_page_canvas_size(int* width, int* height);
void stall_page_safe_area(float* leftTopRightBottom);
int stall_page_paused();
int stall_page_resumes();
void stall_page_ready();
int stall_page_flag(const char* name);
void stall_page_notice(const char* topic, const char* text);
double stall_page_now_ms();
void stall_page_offer_scripts();
void stall_page_pace(int idle);
}

namespace stall {

namespace {

// The preloaded package puts the game's files here.
constexpr const char* kAssetRoot = "/assets";
// A long stall (a debugger, a slow tab) must not turn into a burst of game time.
constexpr float kMaxFrameDelta = 0.1f;
// After this many frames that changed nothing the loop leaves the display's frames for a slower
// timer (page.js), so a screen at rest costs a phone next to nothing; a touch or a changed frame
// brings the display's pace back at once.
constexpr int kStillFramesBeforeIdlePace = 2;

class WebGame {
 public:
  bool Start();
  void Frame();
  // Runs a script of the simulator's language in frames of its own; returns {"exit", "out", "err"}.
  std::string RunScript(const std::string& text);

 private:
  // One frame of delta seconds: the canvas's size, input, adverts, the engine's tick and draw.
  void Step(float delta);
  // The scene again with the failure's banner over it, in a frame of its own.
  void DrawWithBanner();
  void DrawErrorBanner();

  std::unique_ptr<Resources> resources_;
  WebRenderer renderer_;
  WebAudioOutput audio_;
  std::unique_ptr<WebStore> store_;
  LocalAdvertService adverts_;
  WebDevice device_;
  std::unique_ptr<WebInput> input_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  double lastMs_ = 0.0;
  int resumesSeen_ = 0;
  int stillFrames_ = 0;
  bool still_ = false;
  std::vector<TextRun> errorRuns_;
  std::string shownError_;
};

bool WebGame::Start() {
  try {
    resources_ = std::make_unique<Resources>(kAssetRoot);
    store_ = WebStore::Load();
  } catch (const std::exception& e) {
    stall_page_notice("start", (std::string("게임을 시작할 수 없습니다 (cannot start: ") + e.what() + ")").c_str());
    Log::Error(std::string("web: ") + e.what());
    return false;
  }
  input_ = std::make_unique<WebInput>();
  GameDB::GetInstance().UseStore(store_.get());
  const double now = stall_page_now_ms();
  engine_ = std::make_unique<Engine>(
      EngineServices{resources_.get(), &renderer_, &audio_, store_.get(), &adverts_, &device_},
      static_cast<std::uint64_t>(now * 1000.0) ^ 0x9E3779B97F4A7C15ull);
  RegisterGameComponents(registry_);
  GameOptions options;
  options.developerPanel = stall_page_flag("dev") != 0;
  // Players watch a sponsor break; developers keep the instant stand-in.
  if (!options.developerPanel) adverts_.UseSponsorBreak(*store_, engine_->Clock());
  // The console gets warnings and errors; with ?dev every line, a save on each tap too.
  if (!options.developerPanel) Log::SetListener({&Log::ToStderr, LogLevel::Warning});
  RegisterGameScenes(*engine_, registry_, options);
  engine_->LoadScene("StartScene");
  still_ = stall_page_flag("still") != 0;
  resumesSeen_ = stall_page_resumes();
  lastMs_ = stall_page_now_ms();
  stall_page_ready();
  return true;
}

void WebGame::Frame() {
  // ?still: only scripts run frames, so a test's picture holds until it is taken.
  if (still_) return;
  const double now = stall_page_now_ms();
  float delta = static_cast<float>((now - lastMs_) / 1000.0);
  lastMs_ = now;
  // Paused (hidden, held upright, before the first touch), a frame only draws: no game time
  // passes, so timers, attacks and sound stand still; nor does the time of a pause in which the
  // browser ran no frame at all. The title is drawn under the touch-to-begin screen this way.
  const int resumes = stall_page_resumes();
  if (stall_page_paused() || resumes != resumesSeen_) {
    resumesSeen_ = resumes;
    delta = 0.0f;
  }
  if (delta < 0.0f) delta = 0.0f;
  if (delta > kMaxFrameDelta) delta = kMaxFrameDelta;
  Step(delta);
  stillFrames_ = renderer_.LastFrameStill() ? stillFrames_ + 1 : 0;
  stall_page_pace(stillFrames_ >= kStillFramesBeforeIdlePace ? 1 : 0);
}

void WebGame::Step(float delta) {
  int w = 0;
  int h = 0;
  stall_page_canvas_size(&w, &h);
  if (w > 0 && h > 0) engine_->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  float insets[4] = {};
  stall_page_safe_area(insets);
  engine_->SetSafeAreaInsets(Insets{insets[0], insets[1], insets[2], insets[3]});
  input_->PumpInto(engine_->GetInput(), engine_->ScreenSize());
  // An advert shown last frame reports its outcome before this frame's input, as on a device.
  adverts_.Tick();
  engine_->TickReportingFailures(delta);
  if (!engine_->LastError().empty()) DrawWithBanner();
}

void WebGame::DrawWithBanner() {
  renderer_.BeginFrame(engine_->ScreenSize());
  try {
    if (engine_->CurrentScene()) engine_->CurrentScene()->Draw(renderer_);
  } catch (const std::exception&) {
    // Whatever failed to draw is already on the banner; the banner alone still tells the player.
  }
  DrawErrorBanner();
  renderer_.EndFrame();
}

void WebGame::DrawErrorBanner() {
  const std::string& error = engine_->LastError();
  if (error != shownError_) {
    shownError_ = error;
    errorRuns_ = ParseRichText(error, {1.0f, 1.0f, 1.0f, 1.0f});
  }
  const Vec2 screen = engine_->ScreenSize();
  const Rect banner{0.0f, screen.y - screen.y * 0.16f, screen.x, screen.y * 0.16f};
  renderer_.FillRect(banner, {0.55f, 0.08f, 0.1f, 0.92f});
  renderer_.DrawText({&errorRuns_, {banner.x + 20, banner.y + 10, banner.w - 40, banner.h - 20}, screen.y / 40.0f,
                      TextAlign::Left, TextVAlign::Middle, true});
}

std::string WebGame::RunScript(const std::string& text) {
  std::ostringstream out;
  std::ostringstream err;
  WebFrameDriver driver(*engine_, [this](float delta) { Step(delta); }, 1.0f / 60.0f);
  std::istringstream script(text);
  int exitCode = ScriptRunner::kScriptError;
  {
    ScriptRunner runner(*engine_, driver, *store_, &adverts_, out, err);
    exitCode = runner.Run(script);
  }
  // The page's own frames go on from here without a jump over the script's time.
  lastMs_ = stall_page_now_ms();
  return nlohmann::json{{"exit", exitCode}, {"out", out.str()}, {"err", err.str()}}.dump();
}

void RunFrame(void* game) { static_cast<WebGame*>(game)->Frame(); }

// The one game of the page, for the script entry point below.
WebGame* pageGame = nullptr;

}  // namespace

int RunWebApp() {
  // Lives as long as the page: the browser owns the loop from here on.
  auto* game = new WebGame();
  if (!game->Start()) {
    delete game;
    return 1;
  }
  pageGame = game;
  stall_page_offer_scripts();
  emscripten_set_main_loop_arg(&RunFrame, game, 0, 1);
  return 0;
}

}  // namespace stall

// Module.stallRunScript(text) for tests and tools (page.js): the result stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stall_run_script(const char* text) {
  static std::string result;
  result = stall::pageGame ? stall::pageGame->RunScript(text ? text : "")
                           : std::string(R"({"exit":2,"out":"","err":"the game has not started"})");
  return result.c_str();
}
