// What must be drawn again between two frames: everything a changed, added, removed or reordered
// draw touches, and nothing a matched draw covers alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DirtyRegion.h"

namespace stall {
namespace {

constexpr int kW = 1000;
constexpr int kH = 600;

// Each different draw in these tests has its own signature, so the same number in both lists means
// the same draw.
Footprint At(int x, int y, int w, int h, std::uint64_t signature) { return {{x, y, w, h}, signature}; }

bool Covers(const DirtyRegion& region, const IntRect& r) {
  // Every pixel of r lies in some rectangle of the region (checked on a coarse grid of its corners).
  for (int px : {r.x, r.x + r.w - 1}) {
    // The far corner is one pixel inside x + w and y + h: a 40 by 40 draw at 500, 300 is checked
    // at 500 and 539 across, 300 and 339 down. The corners may lie in different rectangles.
    for (int py : {r.y, r.y + r.h - 1}) {
      bool inside = false;
      for (const IntRect& d : region.Rects()) inside |= Holds(d, {px, py, 1, 1});
      if (!inside) return false;
    }
  }
  return true;
}

// Overlapping rectangles are counted twice, so the sum is never less than the pixels really
// covered.
std::int64_t Area(const DirtyRegion& region) {
  std::int64_t area = 0;
  for (const IntRect& r : region.Rects()) area += static_cast<std::int64_t>(r.w) * r.h;
  return area;
}

// An empty mustCover also demands an empty region.
struct ChangeCase {
  std::string name;
  std::vector<Footprint> before;
  std::vector<Footprint> after;
  std::vector<IntRect> mustCover;
  std::int64_t maxArea;  // guards against redrawing what did not change
};

TEST(DirtyRegionTest, MarksWhatChangedAndLittleElse) {
  // Fills the screen, so marking it by mistake would add 600000 pixels and break every limit
  // below.
  const Footprint background = At(0, 0, kW, kH, 1);
  const Footprint label = At(10, 10, 100, 30, 2);
  const Footprint coin = At(500, 300, 40, 40, 3);
  const Footprint coinMoved = At(520, 280, 40, 40, 4);
  const Footprint panel = At(700, 100, 200, 200, 5);
  // The limits follow from the shapes. The coin's old and new places fit one 60 by 60 box, with
  // 4096 pixels to spare. The swap leaves room to mark both coin and panel, 1600 + 40000 pixels.
  const std::vector<ChangeCase> cases = {
      {"nothing changed", {background, label, coin}, {background, label, coin}, {}, 0},
      {"a draw moved",
       {background, label, coin},
       {background, label, coinMoved},
       {coin.bounds, coinMoved.bounds},
       60 * 60 + 4096},
      {"a draw added in the middle",
       {background, label, panel},
       {background, label, coin, panel},
       {coin.bounds},
       40 * 40},
      {"a draw removed from the middle",
       {background, coin, label, panel},
       {background, label, panel},
       {coin.bounds},
       40 * 40},
      {"two draws swap their order", {background, coin, panel}, {background, panel, coin}, {coin.bounds}, 400 * 400},
      {"every draw after an insertion shifts",
       {background, label, coin, panel},
       {background, At(0, 500, 10, 10, 9), label, coin, panel},
       {{0, 500, 10, 10}},
       100},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    DirtyRegion region;
    region.Reset(kW, kH);
    region.AddChanges(c.before, c.after);
    EXPECT_EQ(region.Empty(), c.mustCover.empty());
    for (const IntRect& r : c.mustCover) EXPECT_TRUE(Covers(region, r)) << r.x << "," << r.y;
    EXPECT_LE(Area(region), c.maxArea);
    EXPECT_FALSE(region.IsAll());
  }
}

TEST(DirtyRegionTest, ClipsToTheScreenAndGivesUpOnMostOfIt) {
  DirtyRegion region;
  region.Reset(kW, kH);
  region.Add({-50, -50, 100, 100});
  // Stops here on failure, because the next lines read the first rectangle.
  ASSERT_EQ(region.Rects().size(), 1u);
  EXPECT_EQ(region.Rects()[0].x, 0);
  EXPECT_EQ(region.Rects()[0].w, 50);
  region.Add({kW + 10, 0, 10, 10});  // off screen: nothing
  EXPECT_EQ(region.Rects().size(), 1u);
  // 1000 * 310 pixels are just over half of the screen's 600000, enough for the region to become
  // one full-screen rectangle that replaces the small one.
  region.Add({0, 0, kW, kH / 2 + 10});
  EXPECT_TRUE(region.IsAll());
  ASSERT_EQ(region.Rects().size(), 1u);
  EXPECT_EQ(region.Rects()[0].w, kW);
  EXPECT_EQ(region.Rects()[0].h, kH);
}

TEST(DirtyRegionTest, ManyScatteredChangesStayFewRectanglesThatCoverThemAll) {
  DirtyRegion region;
  region.Reset(kW, kH);
  std::vector<IntRect> added;
  for (int i = 0; i < 30; ++i) {
    // The remainders keep each square wholly on screen: x is at most 979 and y at most 579, and 12
    // more still fits. Clipping therefore plays no part here.
    const IntRect r{(i * 97) % (kW - 20), (i * 53) % (kH - 20), 12, 12};
    added.push_back(r);
    region.Add(r);
  }
  // Thirty squares in at most eight rectangles means that some were merged. Merging may take in
  // unchanged pixels but must not lose an added one, and a region that became the whole screen
  // would pass too.
  EXPECT_LE(region.Rects().size(), 8u);
  for (const IntRect& r : added) EXPECT_TRUE(Covers(region, r)) << r.x << "," << r.y;
}

}  // namespace
}  // namespace stall
