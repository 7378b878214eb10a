// A bar's fill covers its share of the track on the desktop renderer: along the track from the left
// end to value x width, and the track's whole height, whatever the fill picture's own proportions.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Resources.h"
#include "engine/widgets/Slider.h"
#include "platform/sdl/SdlRenderer.h"

namespace stall {
namespace {

constexpr int kW = 960;
constexpr int kH = 240;

class SliderPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<SdlRenderer>(sdl_, resources_, SdlRenderer::FindKoreanFont());
  }
  void TearDown() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // The bar alone on a magenta screen.
  void Draw(const Slider& slider, const DrawContext& context) {
    renderer_->InvalidateAll();
    renderer_->BeginFrame({static_cast<float>(kW), static_cast<float>(kH)});
    renderer_->FillRect({0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)}, {1.0f, 0.0f, 1.0f, 1.0f});
    slider.Draw(*renderer_, context);
    renderer_->EndFrame();
  }
  bool Covered(int x, int y) const {
    const Uint32 magenta = SDL_MapRGB(surface_->format, 255, 0, 255) & 0x00FFFFFFu;
    const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
    return (pixels[y * surface_->pitch / 4 + x] & 0x00FFFFFFu) != magenta;
  }
  // First and last covered pixel along a row (or a column); -1, -1 when none is.
  std::pair<int, int> RowSpan(int y) const {
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < kW; ++x) {
      if (!Covered(x, y)) continue;
      if (span.first < 0) span.first = x;
      span.second = x;
    }
    return span;
  }
  std::pair<int, int> ColumnSpan(int x) const {
    std::pair<int, int> span{-1, -1};
    for (int y = 0; y < kH; ++y) {
      if (!Covered(x, y)) continue;
      if (span.first < 0) span.first = y;
      span.second = y;
    }
    return span;
  }

  Resources resources_{STALL_ASSET_DIR};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SliderPixelsTest, TheFillCoversItsShareOfTheTrack) {
  struct Case {
    float value;
    Rect track;
    float pixelScale;  // screen pixels per reference pixel
  };
  // The level-up window's bar (640 x 40) at 1920x1080 and at 960x540, the ON AIR gauge (144 x 24).
  const std::vector<Case> cases = {
      {0.25f, {100.0f, 60.0f, 640.0f, 40.0f}, 1.0f},   {1.0f, {100.0f, 60.0f, 640.0f, 40.0f}, 1.0f},
      {0.25f, {50.0f, 30.0f, 320.0f, 20.0f}, 0.5f},    {1.0f, {50.0f, 30.0f, 320.0f, 20.0f}, 0.5f},
      {0.05f, {100.0f, 60.0f, 640.0f, 40.0f}, 1.0f},   {1.0f, {300.0f, 150.0f, 144.0f, 24.0f}, 1.0f},
  };
  // gauge_fill.svg leaves 4 of its 48 units clear round its bar, so the bar shows that far inside.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "value " << c.value << ", track " << c.track.w << "x" << c.track.h
                                      << " at scale " << c.pixelScale);
    Slider slider;
    slider.backColor = {0.0f, 0.0f, 0.0f, 0.0f};
    slider.fillColor = {1.0f, 1.0f, 1.0f, 1.0f};
    slider.fillSprite = "UI/gauge_fill";
    slider.SetValue(c.value);
    Draw(slider, {c.track, 0.0f, c.pixelScale});
    const float margin = c.track.h * 4.0f / 40.0f;
    const float left = c.track.x + margin;
    const float right = c.track.x + c.track.w * c.value - margin;
    const auto row = RowSpan(static_cast<int>(c.track.y + c.track.h * 0.5f));
    EXPECT_NEAR(row.first, left, 2.0f) << "where the fill starts";
    EXPECT_NEAR(row.second + 1, right, 2.0f) << "where the fill ends";
    const auto column = ColumnSpan(static_cast<int>((left + right) * 0.5f));
    EXPECT_NEAR(column.first, c.track.y + margin, 2.0f) << "the fill's top";
    EXPECT_NEAR(column.second + 1, c.track.y + c.track.h - margin, 2.0f) << "the fill's bottom";
  }
}

TEST_F(SliderPixelsTest, AnEmptyBarDrawsNoFill) {
  Slider slider;
  slider.backColor = {0.0f, 0.0f, 0.0f, 0.0f};
  slider.fillSprite = "UI/gauge_fill";
  slider.SetValue(0.0f);
  Draw(slider, {{100.0f, 60.0f, 640.0f, 40.0f}, 0.0f, 1.0f});
  EXPECT_EQ(RowSpan(80).first, -1);
}

}  // namespace
}  // namespace stall
