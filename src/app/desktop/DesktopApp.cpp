#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "app/sim/ScriptRunner.h"
#include "features/title/StartSceneController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Log.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/SaveRecovery.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlFrameDriver.h"
#include "platform/sdl/SdlRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall {

namespace {

struct Options {
  std::string saveFile;
  std::string scriptFile;
  std::string screenshotFile;
  bool fullscreen = false;
  bool gpu = false;
  bool exitAfterScript = false;
  bool still = false;
  bool dev = false;
  int width = 1280;
  int height = 720;
  // Above 0: the window takes this size once the script has run (a resize, for the screenshot).
  int thenWidth = 0;
  int thenHeight = 0;
};

int Usage(const char* problem) {
  std::fprintf(stderr,
               "stallstream: %s\nusage: stallstream [--save FILE] [--fullscreen] [--size WxH] [--gpu] [--dev]\n"
               "                   [--script FILE] [--then-size WxH] [--screenshot FILE.png] [--still] [--exit]\n"
               "F11 or Alt+Enter switches full screen.\n",
               problem);
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& problem) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        problem = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--save") {
      if (!value(options.saveFile)) return false;
    } else if (arg == "--script") {
      if (!value(options.scriptFile)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotFile)) return false;
    } else if (arg == "--size") {
      std::string size;
      if (!value(size) || std::sscanf(size.c_str(), "%dx%d", &options.width, &options.height) != 2 ||
          options.width < 160 || options.height < 90) {
        problem = "--size takes WIDTHxHEIGHT, e.g. 1920x1080";
        return false;
      }
    } else if (arg == "--then-size") {
      std::string size;
      if (!value(size) || std::sscanf(size.c_str(), "%dx%d", &options.thenWidth, &options.thenHeight) != 2 ||
          options.thenWidth < 160 || options.thenHeight < 90) {
        problem = "--then-size takes WIDTHxHEIGHT, e.g. 1440x1080";
        return false;
      }
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--gpu") {
      options.gpu = true;
    } else if (arg == "--exit") {
      options.exitAfterScript = true;
    } else if (arg == "--still") {
      options.still = true;
    } else if (arg == "--dev") {
      options.dev = true;
    } else {
      problem = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

std::filesystem::path AssetRoot() {
  if (const char* env = std::getenv("STALL_ASSETS")) return env;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "assets";
    SDL_free(base);
    if (std::filesystem::is_directory(beside)) return beside;
  }
  return STALL_ASSET_DIR;
}

constexpr const char* kSaveRefusedTitle = "노점 스트리머: 저장 파일";
constexpr const char* kSaveRefusedText =
    "저장 파일을 열 수 없어 게임을 시작하지 않았습니다. 저장 파일은 손대지 않고 그대로 두었습니다.\n"
    "The save could not be opened, so the game did not start; the save was left as it is.";
constexpr const char* kStartFailedTitle = "노점 스트리머";
constexpr const char* kStartFailedText = "게임을 시작할 수 없습니다.\nThe game could not start.";

// Before the first frame the player has no screen to read: the reason goes into a window of its
// own, and to stderr for whoever started the game from a terminal.
void ShowStartFailure(const char* title, const char* text, const std::string& reason, SDL_Window* window) {
  std::fprintf(stderr, "stallstream: %s\n", reason.c_str());
  const std::string message = std::string(text) + "\n\n" + reason;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), window) != 0) {
    std::fprintf(stderr, "stallstream: cannot show the message box: %s\n", SDL_GetError());
  }
}

std::filesystem::path DefaultSaveFile() {
  char* pref = SDL_GetPrefPath("StallStreamer", "stallstream");
  if (!pref) return "stallstream-save.db";
  std::filesystem::path file = std::filesystem::path(pref) / "save.db";
  SDL_free(pref);
  return file;
}

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& file) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  const bool ok =
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
      IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

class DesktopGame {
 public:
  DesktopGame(const Options& options) : options_(options) {}
  int Run();

 private:
  bool Frame();
  void HandleEvent(const SDL_Event& event);
  Vec2 ToPixels(int x, int y, Uint32 windowId) const;
  void DrawErrorBanner();
  void DrawWithBanner();
  void SetFullScreen(bool on);

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<KeyValueStore> store_;
  LocalAdvertService adverts_;
  SdlDevice device_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  Uint64 lastCounter_ = 0;
  // Above 0: every frame advances the game by this much, whatever the clock says (--still).
  float fixedDelta_ = 0.0f;
  bool minimised_ = false;
  bool quit_ = false;
  bool mouseDown_ = false;
  // Where the window was before full screen, to go back to (w 0: the size asked for at start).
  SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  std::vector<TextRun> errorRuns_;
  std::string shownError_;
};

int DesktopGame::Run() {
  // Players get warnings and errors on stderr; developers (--dev) every line, a save on each tap too.
  if (!options_.dev) Log::SetListener({&Log::ToStderr, LogLevel::Warning});
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The software renderer's pixels go to the window as they are, not through a GL texture.
  if (!options_.gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "stallstream: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  IMG_Init(0);
  window_ = SDL_CreateWindow("노점 스트리머", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "stallstream: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  if (options_.fullscreen) SetFullScreen(true);
  // Software by default: it draws only what changed, so a tapping frame costs a fraction of a full
  // one, and no GL driver is loaded. --gpu draws every frame whole through the GPU instead.
  if (options_.gpu)
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!sdlRenderer_) {
    std::fprintf(stderr, "stallstream: cannot draw: %s\n", SDL_GetError());
    return 1;
  }
  try {
    resources_ = std::make_unique<Resources>(AssetRoot());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *resources_, SdlRenderer::FindKoreanFont());
    const std::filesystem::path saveFile =
        options_.saveFile.empty() ? DefaultSaveFile() : std::filesystem::path(options_.saveFile);
    // A damaged save is kept aside and a fresh one starts; the title tells the player.
    SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(saveFile);
    if (opened.keptAs) opened.store->SetBool(StartSceneController::DBKEY_IS_SAVE_RECOVERED, true);
    store_ = std::move(opened.store);
  } catch (const StoreError& e) {
    ShowStartFailure(kSaveRefusedTitle, kSaveRefusedText, e.what(), window_);
    return 1;
  } catch (const std::exception& e) {
    ShowStartFailure(kStartFailedTitle, kStartFailedText, e.what(), window_);
    return 1;
  }
  audio_ = SdlAudioOutput::Open();
  if (!audio_) audio_ = std::make_unique<NullAudioOutput>();
  GameDB::GetInstance().UseStore(store_.get());
  engine_ = std::make_unique<Engine>(
      EngineServices{resources_.get(), renderer_.get(), audio_.get(), store_.get(), &adverts_, &device_},
      static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
  // Players watch a sponsor break; developers keep the instant stand-in.
  if (!options_.dev) adverts_.UseSponsorBreak(*store_, engine_->Clock());
  RegisterGameComponents(registry_);
  GameOptions gameOptions;
  gameOptions.developerPanel = options_.dev;
  RegisterGameScenes(*engine_, registry_, gameOptions);
  engine_->LoadScene("StartScene");
  lastCounter_ = SDL_GetPerformanceCounter();

  int exitCode = 0;
  if (!options_.scriptFile.empty()) {
    SdlFrameDriver driver([this] { return Frame(); }, [this] { return engine_->ScreenSize(); }, 1.0f / 60.0f);
    // --still: the script's frames are 1/60 s each and the screenshot is of its last one, as on the
    // page with ?still, so both backends can draw the same frame at the same game time.
    if (options_.still) fixedDelta_ = driver.FrameDelta();
    // The title is already loading; a script starts once it has started, as a player would.
    driver.RunFrames(2);
    std::ifstream script(options_.scriptFile);
    if (!script) {
      std::fprintf(stderr, "stallstream: cannot read script %s\n", options_.scriptFile.c_str());
      return 2;
    }
    ScriptRunner runner(*engine_, driver, *store_, &adverts_, std::cout, std::cerr);
    exitCode = runner.Run(script);
    if (options_.thenWidth > 0) {
      SDL_SetWindowSize(window_, options_.thenWidth, options_.thenHeight);
      // The renderer draws pictures whose size changed from rounded sizes until the size has held
      // for 30 frames; the shot is of the settled picture.
      driver.RunFrames(40);
    }
    if (!options_.still) Frame();
    if (!options_.screenshotFile.empty() && !SaveScreenshot(sdlRenderer_, options_.screenshotFile)) {
      std::fprintf(stderr, "stallstream: cannot save %s: %s\n", options_.screenshotFile.c_str(), SDL_GetError());
      exitCode = exitCode ? exitCode : 1;
    }
    if (options_.exitAfterScript) quit_ = true;
    fixedDelta_ = 0.0f;
    lastCounter_ = SDL_GetPerformanceCounter();
  }
  while (!quit_ && Frame()) {
  }
  engine_.reset();
  GameDB::GetInstance().UseStore(nullptr);
  renderer_.reset();
  audio_.reset();
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return exitCode;
}

Vec2 DesktopGame::ToPixels(int x, int y, Uint32 windowId) const {
  if (windowId == 0xFFFFFFFFu) return {static_cast<float>(x), static_cast<float>(y)};
  int ww = 1;
  int wh = 1;
  int pw = 1;
  int ph = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  return {static_cast<float>(x) * pw / ww, static_cast<float>(y) * ph / wh};
}

void DesktopGame::HandleEvent(const SDL_Event& event) {
  Input& input = engine_->GetInput();
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        renderer_->InvalidateAll();
      }
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        minimised_ = true;
        if (auto* sdlAudio = dynamic_cast<SdlAudioOutput*>(audio_.get())) sdlAudio->PauseAll(true);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
        minimised_ = false;
        if (auto* sdlAudio = dynamic_cast<SdlAudioOutput*>(audio_.get())) sdlAudio->PauseAll(false);
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_F11 ||
                                    (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
        SetFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = true;
        input.Push({0, PointerPhase::Down, ToPixels(event.button.x, event.button.y, event.button.windowID)});
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        input.Push({0, PointerPhase::Up, ToPixels(event.button.x, event.button.y, event.button.windowID)});
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
        input.Push({0, PointerPhase::Move, ToPixels(event.motion.x, event.motion.y, event.motion.windowID)});
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const Vec2 screen = engine_->ScreenSize();
      const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
      // Finger ids start at 1 so the mouse keeps 0.
      const int id = 1 + static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF);
      input.Push({id, phase, {event.tfinger.x * screen.x, event.tfinger.y * screen.y}});
      break;
    }
    default:
      break;
  }
}

// Desktop full screen: the display's own mode, no mode switch. The window is first moved and sized
// to cover the display, because without a window manager nothing else resizes it and SDL would
// draw a display-sized frame into the smaller window, of which only the top-left shows.
void DesktopGame::SetFullScreen(bool on) {
  if (on) {
    SDL_Rect display{0, 0, 0, 0};
    const int index = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0) {
      SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
      SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("no full screen: ") + SDL_GetError());
    }
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed_.w > 0 && windowed_.h > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
  if (renderer_) renderer_->InvalidateAll();
}

void DesktopGame::DrawErrorBanner() {
  const std::string& error = engine_->LastError();
  if (error.empty()) return;
  if (error != shownError_) {
    shownError_ = error;
    errorRuns_ = ParseRichText(error, {1.0f, 1.0f, 1.0f, 1.0f});
  }
  const Vec2 screen = engine_->ScreenSize();
  const Rect banner{0.0f, screen.y - screen.y * 0.16f, screen.x, screen.y * 0.16f};
  renderer_->FillRect(banner, {0.55f, 0.08f, 0.1f, 0.92f});
  renderer_->DrawText({&errorRuns_,
                       {banner.x + 20, banner.y + 10, banner.w - 40, banner.h - 20},
                       screen.y / 40.0f,
                       TextAlign::Left,
                       TextVAlign::Middle,
                       true});
}

// A failure escaping a frame (a bad picture path in a layout, a broken table) goes on the banner
// instead of ending the program: every operation has already committed or rolled back its save.
void DesktopGame::DrawWithBanner() {
  renderer_->BeginFrame(engine_->ScreenSize());
  try {
    if (engine_->CurrentScene()) engine_->CurrentScene()->Draw(*renderer_);
  } catch (const std::exception&) {
    // Whatever failed to draw is already on the banner; the banner alone still tells the player.
  }
  DrawErrorBanner();
  renderer_->EndFrame();
}

bool DesktopGame::Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (quit_ || device_.quitRequested) return false;
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  if (w > 0 && h > 0) engine_->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
  const Uint64 now = SDL_GetPerformanceCounter();
  float delta = static_cast<float>(now - lastCounter_) / static_cast<float>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  // A long stall (a dragged window, a debugger) must not turn into a burst of game time.
  if (delta > 0.1f) delta = 0.1f;
  if (fixedDelta_ > 0.0f) delta = fixedDelta_;
  engine_->SetDrawingEnabled(!minimised_);
  adverts_.Tick();
  // The renderer presents inside the engine's draw; the banner goes on before that.
  engine_->TickReportingFailures(delta);
  if (!minimised_ && !engine_->LastError().empty()) DrawWithBanner();
  const Uint64 spent = SDL_GetPerformanceCounter() - now;
  const double spentMs = 1000.0 * static_cast<double>(spent) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (fixedDelta_ == 0.0f && spentMs < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - spentMs));
  return !device_.quitRequested;
}

}  // namespace

int RunDesktopApp(int argc, char** argv) {
  Options options;
  std::string problem;
  if (!ParseOptions(argc, argv, options, problem)) return Usage(problem.c_str());
  DesktopGame game(options);
  return game.Run();
}

}  // namespace stall
