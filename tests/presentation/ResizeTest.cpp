// A window resized, a phone turned or a switch to full screen gives exactly the screen a fresh start
// at the new size gives: the world camera's fit and every node's rectangle on screen, on the title
// and on a stage, with and without a window open. Real layouts and tables, the headless engine.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/GameProgram.h"

namespace stall {
namespace {

constexpr Vec2 kStartSize{1280.0f, 720.0f};

struct Geometry {
  Rect viewport;
  float halfHeight = 0.0f;
  std::map<std::string, Rect> nodes;  // every active node's rectangle on screen, by path
};

void Collect(const Scene& scene, const Node& node, Geometry& out) {
  if (!node.IsActiveSelf()) return;
  // Siblings may share a name; the first keeps the plain path.
  std::string path = node.Path();
  while (out.nodes.count(path)) path += "'";
  out.nodes[path] = scene.ScreenRectOf(node);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(scene, *node.Child(i), out);
}

struct ResizeCase {
  const char* name;
  std::vector<std::pair<const char*, std::int64_t>> settings;  // int or bool keys (bools as 0/1)
  std::vector<const char*> actions;                             // each followed by frames
};

void Prepare(GameProgram& program, const ResizeCase& c) {
  for (const auto& [key, value] : c.settings) {
    const std::string k = key;
    if (k.starts_with("is_")) program.store().SetBool(k, value != 0);
    else program.store().SetInt(k, static_cast<std::int32_t>(value));
  }
}

// Starts the title at `first`, plays the case's steps, turns the screen to `then` (when it differs)
// and runs two frames at that size.
Geometry RunCase(const ResizeCase& c, Vec2 first, Vec2 then) {
  GameProgram program;
  Prepare(program, c);
  program.engine().SetScreenSize(first);
  program.Start("StartScene");
  for (const char* action : c.actions) {
    program.engine().CurrentScene()->Actions().Invoke(action);
    program.Frames(10);
  }
  program.engine().SetScreenSize(then);
  program.Frames(2);
  Scene& scene = *program.engine().CurrentScene();
  Geometry geometry;
  geometry.viewport = scene.MainCamera().viewport;
  geometry.halfHeight = scene.MainCamera().orthographicSize;
  Collect(scene, scene.Root(), geometry);
  return geometry;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 0.01f; }
bool Near(const Rect& a, const Rect& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.w, b.w) && Near(a.h, b.h); }
std::string Show(const Rect& r) {
  std::ostringstream out;
  out << r.w << "x" << r.h << " at " << r.x << "," << r.y;
  return out.str();
}

void ExpectSameScreen(const Geometry& resized, const Geometry& fresh) {
  EXPECT_TRUE(Near(resized.viewport, fresh.viewport))
      << "camera viewport " << Show(resized.viewport) << ", fresh " << Show(fresh.viewport);
  EXPECT_FLOAT_EQ(resized.halfHeight, fresh.halfHeight) << "camera half-height";
  EXPECT_EQ(resized.nodes.size(), fresh.nodes.size()) << "a different set of nodes is shown";
  int wrong = 0;
  for (const auto& [path, rect] : fresh.nodes) {
    auto it = resized.nodes.find(path);
    if (it == resized.nodes.end()) {
      ADD_FAILURE() << path << " is shown on a fresh start only";
    } else if (!Near(it->second, rect) && ++wrong <= 5) {
      ADD_FAILURE() << path << ": " << Show(it->second) << " after the resize, " << Show(rect) << " fresh";
    }
  }
  EXPECT_EQ(wrong, 0) << "nodes placed otherwise than on a fresh start";
}

TEST(Resize, TheScreenAfterAResizeIsTheScreenOfAFreshStartAtThatSize) {
  const std::vector<std::pair<const char*, std::int64_t>> seen = {
      {"is_char_script_done_st01_start", 1}, {"is_short_cut_done_start", 1}};
  const std::vector<ResizeCase> cases = {
      {"title", {}, {}},
      {"stage 1", seen, {"startSceneController.OnStartButtonClick"}},
      {"level-up window", seen, {"startSceneController.OnStartButtonClick", "levelupWindow.OpenWindow"}},
  };
  // A tablet, a wide desktop window, a phone turned to landscape, a full-screen desktop and back.
  const std::vector<Vec2> sizes = {{1440.0f, 1080.0f}, {1900.0f, 800.0f}, {2532.0f, 1170.0f}, {2560.0f, 1440.0f}};
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Vec2 size : sizes) {
      SCOPED_TRACE(::testing::Message() << kStartSize.x << "x" << kStartSize.y << " -> " << size.x << "x" << size.y);
      ExpectSameScreen(RunCase(c, kStartSize, size), RunCase(c, size, size));
    }
    SCOPED_TRACE("a tablet turned back to the first size");
    ExpectSameScreen(RunCase(c, sizes.front(), kStartSize), RunCase(c, kStartSize, kStartSize));
  }
}

}  // namespace
}  // namespace stall
