// The desktop renderer draws only what changed between frames; what it shows must be exactly what
// drawing every frame whole would show. Both run side by side on SDL's software renderer, fed the
// same draws from the real game scene, and are compared pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Format.h"
#include "platform/sdl/SdlRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

// Fontconfig keeps its parsed configuration for the life of the process; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace stall {
namespace {

constexpr int kW = 960;
constexpr int kH = 540;

// One software renderer on its own surface.
struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~Canvas() {
    drawer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> drawer;
};

// Hands every draw to both renderers; the second is told before each frame to draw everything.
class SideBySide : public Renderer {
 public:
  SideBySide(SdlRenderer& retained, SdlRenderer& whole) : retained_(retained), whole_(whole) {}
  void BeginFrame(Vec2 size) override {
    whole_.InvalidateAll();
    retained_.BeginFrame(size);
    whole_.BeginFrame(size);
  }
  void SetClip(Rect clip) override {
    retained_.SetClip(clip);
    whole_.SetClip(clip);
  }
  void FillRect(Rect rect, Color color) override {
    retained_.FillRect(rect, color);
    whole_.FillRect(rect, color);
  }
  void DrawSprite(const SpriteDraw& draw) override {
    retained_.DrawSprite(draw);
    whole_.DrawSprite(draw);
  }
  void DrawText(const TextDraw& draw) override {
    retained_.DrawText(draw);
    whole_.DrawText(draw);
  }
  void EndFrame() override {
    retained_.EndFrame();
    whole_.EndFrame();
  }
  void SceneChanged() override {
    retained_.SceneChanged();
    whole_.SceneChanged();
  }

 private:
  SdlRenderer& retained_;
  SdlRenderer& whole_;
};

// The first row where two surfaces show different colours, or -1 (the unused byte may differ).
int FirstDifferentRow(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < kH; ++y) {
    const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < kW; ++x) {
      if ((rowA[x] & 0x00FFFFFFu) != (rowB[x] & 0x00FFFFFFu)) return y;
    }
  }
  return -1;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(retained_.sdl, nullptr) << SDL_GetError();
    ASSERT_NE(whole_.sdl, nullptr) << SDL_GetError();
    const std::string font = SdlRenderer::FindKoreanFont();
    retained_.drawer = std::make_unique<SdlRenderer>(retained_.sdl, resources_, font);
    whole_.drawer = std::make_unique<SdlRenderer>(whole_.sdl, resources_, font);
    both_ = std::make_unique<SideBySide>(*retained_.drawer, *whole_.drawer);
    GameDB::GetInstance().UseStore(&store_);
    RegisterGameComponents(registry_);
    engine_ =
        std::make_unique<Engine>(EngineServices{&resources_, both_.get(), &audio_, &store_, &adverts_, nullptr}, 7);
    engine_->SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
    RegisterGameScenes(*engine_, registry_, GameOptions{});
  }
  void TearDown() override {
    engine_.reset();
    GameDB::GetInstance().UseStore(nullptr);
  }

  // A returning player's save on the stage, so the scene starts straight into tapping.
  void StartStage(std::int32_t stageId) {
    GameDB& db = GameDB::GetInstance();
    db.SaveGameNthInitOk(db.LoadGameNth(), true);
    db.SaveCurrStageId(stageId);
    db.SaveIsCharScriptDone(Format("st{0:D2}_start", {stageId}), true);
    db.SaveIsShortCutDone(GameController::START_SHORT_CUT_ID, true);
    db.SaveMoneyCount(50000000);
    engine_->LoadScene("GameScene");
    Frames(3, 0);
    ASSERT_NE(GameController::GetInstance(), nullptr);
    ASSERT_TRUE(GameController::GetInstance()->isClickerMode) << engine_->LastError();
  }

  // Runs frames, a tap every tapEvery frames (0: none), and compares the two pictures after each.
  void Frames(int count, int tapEvery) {
    for (int i = 0; i < count; ++i) {
      const Vec2 centre{kW * 0.5f, kH * 0.55f};
      if (tapEvery > 0 && frame_ % tapEvery == 0) engine_->GetInput().Push({0, PointerPhase::Down, centre});
      if (tapEvery > 0 && frame_ % tapEvery == tapEvery / 2) engine_->GetInput().Push({0, PointerPhase::Up, centre});
      adverts_.Tick();
      engine_->Tick(1.0f / 60.0f);
      ++frame_;
      const int row = FirstDifferentRow(retained_.surface, whole_.surface);
      if (row >= 0) {
        // Both pictures, to look at what went wrong.
        const std::string stem = ::testing::TempDir() + "sdl_renderer_frame" + std::to_string(frame_);
        SDL_SaveBMP(retained_.surface, (stem + "_retained.bmp").c_str());
        SDL_SaveBMP(whole_.surface, (stem + "_whole.bmp").c_str());
      }
      ASSERT_EQ(row, -1) << "frame " << frame_ << ": the picture differs from a whole redraw from row " << row
                         << " (both saved as " << ::testing::TempDir() << "sdl_renderer_frame" << frame_ << "_*.bmp)";
    }
  }

  void Invoke(const char* action) { engine_->CurrentScene()->Actions().Invoke(action); }

  Resources resources_{STALL_ASSET_DIR};
  MemoryStore store_;
  LocalAdvertService adverts_;
  NullAudioOutput audio_;
  ComponentRegistry registry_;
  Canvas retained_;
  Canvas whole_;
  std::unique_ptr<SideBySide> both_;
  std::unique_ptr<Engine> engine_;
  int frame_ = 0;
};

TEST_F(SdlRendererTest, DrawingOnlyWhatChangedLooksExactlyLikeDrawingEverything) {
  for (std::int32_t stage : {1, 6}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    StartStage(stage);
    Frames(60, 0);
    Frames(120, 6);  // money flies, labels change, the streamer bounces
    Invoke("levelupWindow.OpenWindow");
    Frames(40, 0);  // a window slides in over everything
    Invoke("levelupWindow.CloseWindow");
    Frames(40, 5);
    if (HasFatalFailure()) return;
  }
}

TEST_F(SdlRendererTest, AnIdleFrameDrawsLittleAndAnInvalidatedOneDrawsAll) {
  StartStage(1);
  Frames(120, 0);
  const std::int64_t screen = static_cast<std::int64_t>(kW) * kH;
  EXPECT_LT(retained_.drawer->LastDrawnArea(), screen / 4);
  EXPECT_EQ(whole_.drawer->LastDrawnArea(), screen);
  retained_.drawer->InvalidateAll();
  Frames(1, 0);
  EXPECT_EQ(retained_.drawer->LastDrawnArea(), screen);
}

// One picture drawn over a magenta screen, to find the pixels it leaves uncovered.
class SdlPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(canvas_.sdl, nullptr) << SDL_GetError(); }

  void Draw(const SpriteDraw& picture) {
    renderer_.InvalidateAll();
    renderer_.BeginFrame({static_cast<float>(kW), static_cast<float>(kH)});
    renderer_.FillRect({0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)}, {1.0f, 0.0f, 1.0f, 1.0f});
    renderer_.DrawSprite(picture);
    renderer_.EndFrame();
  }
  bool Uncovered(int x, int y) const {
    const Uint32 magenta = SDL_MapRGB(canvas_.surface->format, 255, 0, 255) & 0x00FFFFFFu;
    const auto* pixels = static_cast<const Uint32*>(canvas_.surface->pixels);
    return (pixels[y * canvas_.surface->pitch / 4 + x] & 0x00FFFFFFu) == magenta;
  }

  Canvas canvas_;
  Resources resources_{STALL_ASSET_DIR};
  SdlRenderer renderer_{canvas_.sdl, resources_, SdlRenderer::FindKoreanFont()};
};

// A panel stretched to a size that is not whole pixels shows no seam between its bands, neither
// drawn band by band (while its size changes) nor once put together (when its size holds).
TEST_F(SdlPictureTest, StretchedPanelHasNoSeams) {
  SpriteDraw panel;
  panel.sprite = "UI/panel";
  panel.rect = {10.4f, 10.6f, 301.3f, 121.7f};
  panel.color = {1.0f, 1.0f, 1.0f, 1.0f};
  panel.border = 40.0f;
  panel.borderScale = 0.5f;
  const Rect& r = panel.rect;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame == 0 ? "band by band" : "put together");
    Draw(panel);
    // Across the middle both ways, clear of the rounded corners.
    const int midY = static_cast<int>(r.y + r.h / 2);
    const int midX = static_cast<int>(r.x + r.w / 2);
    for (int x = static_cast<int>(r.x) + 8; x < static_cast<int>(r.x + r.w) - 8; ++x) {
      ASSERT_FALSE(Uncovered(x, midY)) << "a gap at x " << x;
    }
    for (int y = static_cast<int>(r.y) + 8; y < static_cast<int>(r.y + r.h) - 8; ++y) {
      ASSERT_FALSE(Uncovered(midX, y)) << "a gap at y " << y;
    }
  }
}

// A picture that fills the screen with half a pixel to spare on each side covers its edge columns,
// though the rasteriser, keeping the picture's shape, makes it a pixel narrower than asked.
TEST_F(SdlPictureTest, AScreenFillingPictureCoversTheEdges) {
  SpriteDraw background;
  background.sprite = "UI/title_background";
  background.rect = {-0.5f, 0.0f, kW + 1.0f, static_cast<float>(kH)};
  background.color = {1.0f, 1.0f, 1.0f, 1.0f};
  Draw(background);
  for (int y = 0; y < kH; y += 7) {
    for (int x : {0, kW - 1}) ASSERT_FALSE(Uncovered(x, y)) << "uncovered at " << x << "," << y;
  }
}

}  // namespace
}  // namespace stall
