// A recorded frame: draws that touch nothing are left out, the clip is part of a draw's look, and
// drawing an area again starts at the last draw that surely paints all of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameRecord.h"

namespace stall {
namespace {

const IntRect kScreen{0, 0, 1000, 600};

TEST(FrameRecordTest, LeavesOutDrawsOutsideTheirClipAndCutsTheRest) {
  FrameRecord record;
  EXPECT_FALSE(record.Add({1200, 10, 50, 50}, 1, kScreen, {}));
  EXPECT_TRUE(record.Add({-20, -20, 100, 100}, 2, kScreen, {}));
  ASSERT_EQ(record.Size(), 1u);
  EXPECT_EQ(record.Footprints()[0].bounds, (IntRect{0, 0, 80, 80}));
  EXPECT_EQ(record.Clip(0), kScreen);
}

TEST(FrameRecordTest, TheSameDrawUnderAnotherClipDiffers) {
  FrameRecord a;
  FrameRecord b;
  a.Add({10, 10, 100, 100}, 7, kScreen, {});
  b.Add({10, 10, 100, 100}, 7, {0, 0, 50, 600}, {});
  EXPECT_NE(a.Footprints()[0].signature, b.Footprints()[0].signature);
  FrameRecord c;
  c.Add({10, 10, 100, 100}, 7, kScreen, {});
  EXPECT_EQ(a.Footprints()[0].signature, c.Footprints()[0].signature);
}

TEST(FrameRecordTest, DrawingStartsAtTheLastOpaqueDrawThatCoversTheArea) {
  FrameRecord record;
  record.Add(kScreen, 1, kScreen, kScreen);                           // an opaque backdrop
  record.Add({100, 100, 200, 200}, 2, kScreen, {100, 100, 200, 200});  // an opaque panel
  record.Add({150, 150, 20, 20}, 3, kScreen, {});                      // a see-through picture on it
  record.Add(kScreen, 4, {0, 300, 1000, 300}, kScreen);               // opaque, but clipped to the bottom half
  struct Case {
    std::string name;
    IntRect area;
    std::size_t first;
    bool clear;
  };
  const std::vector<Case> cases = {
      {"inside the panel", {150, 150, 20, 20}, 1, false},
      {"half off the panel", {250, 150, 100, 100}, 0, false},
      {"under the clipped layer", {10, 400, 20, 20}, 3, false},
      {"across the clipped layer's edge", {10, 290, 20, 20}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool clear = true;
    EXPECT_EQ(record.FirstToDraw(c.area, &clear), c.first);
    EXPECT_EQ(clear, c.clear);
  }
  FrameRecord seeThrough;
  seeThrough.Add(kScreen, 1, kScreen, {});
  bool clear = false;
  EXPECT_EQ(seeThrough.FirstToDraw({5, 5, 5, 5}, &clear), 0u);
  EXPECT_TRUE(clear) << "with nothing opaque under it, the area is cleared before drawing";
}

TEST(FrameRecordTest, TouchesOnlyWhatOverlaps) {
  FrameRecord record;
  record.Add({100, 100, 50, 50}, 1, kScreen, {});
  EXPECT_TRUE(record.Touches(0, {140, 140, 20, 20}));
  EXPECT_FALSE(record.Touches(0, {150, 100, 20, 20}));
}

}  // namespace
}  // namespace stall
