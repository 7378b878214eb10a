// The whole screen on phones: the heads-up display keeps inside a notched phone's safe area, and on
// a small phone (740x360 CSS pixels, here one screen pixel each) every label can be read (11 px or
// more) and every button touched (44x44 px or more), on the title and in the game scene with each
// of its windows open in turn. Real layouts, real tables, the headless engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "scenes/GameProgram.h"

namespace stall {
namespace {

constexpr Vec2 kSmallPhone{740.0f, 360.0f};
// Both limits are compared with a strict less-than, so a text of exactly 11 px or a button of
// exactly 44 px passes.
constexpr float kMinTextPx = 11.0f;
constexpr float kMinTouchPx = 44.0f;

// Labels drawn for looks, not to be read. Each needs a reason; everything else must be readable.
const std::set<std::string> kDecorativeLabels = {
};

// One store entry written before the scene starts. The value is held as 64 bits whatever its kind,
// and the type letter picks the setter in Look, where a letter other than 'l' or 'i' is written as
// a bool, true for anything but 0.
struct Setting {
  const char* key;
  char type;  // 'l' long, 'i' int, 'b' bool
  std::int64_t value;
};

// The action is invoked by name on the scene that is current at that moment, and then the frames
// run so that its effect is on screen before the next step or the measuring. Zero frames lets the
// next action follow at once.
struct Step {
  const char* action;
  ActionArgs args;
  int frames;
};

// Look applies the parts in a fixed order: settings, then the scene, then the steps one after
// another.
struct ScreenCase {
  const char* name;
  const char* scene;
  std::vector<Setting> settings;
  std::vector<Step> steps;
};

// With both flags set, the start button leads straight into the stage. The "opening cut" and
// "opening script" cases leave out one or both to stop at those screens instead.
const std::vector<Setting> kSeen = {{"is_char_script_done_st01_start", 'b', 1}, {"is_short_cut_done_start", 'b', 1}};
const std::vector<Setting> kRich = {{"db_money_count", 'l', 100000000}, {"db_gem_count", 'l', 30}};
const std::vector<Setting> kStage6 = {{"db_curr_stage_id", 'i', 6},
                                      {"stage_main_level_6", 'i', 30},
                                      {"subscriber_count", 'l', 1234567},
                                      {"is_char_script_done_st06_start", 'b', 1},
                                      {"streaming_coupon_count", 'i', 10},
                                      {"guest_open_level", 'i', 4}};

// Keeps the order of the parts, and Look writes the settings in that order, so if a key occurs
// twice the later value wins.
std::vector<Setting> Join(std::vector<std::vector<Setting>> parts) {
  std::vector<Setting> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Every case starts at the title and, apart from the two title cases, enters the stage through the
// start button, so windows are measured in a scene reached as a player reaches it. The long waits
// are game time at 60 frames a second: 400 frames are about 6.7 seconds, enough for the countdown
// screen, and 18 * 60 = 1080 frames are 18 seconds, enough for the result.
std::vector<ScreenCase> Cases() {
  const Step intoStage{"startSceneController.OnStartButtonClick", {}, 10};
  const std::vector<Setting> seenRich = Join({kSeen, kRich});
  const std::vector<Setting> stage6 = Join({kSeen, kRich, kStage6});
  return {
      {"title", "StartScene", {}, {}},
      {"title, second playthrough", "StartScene", {{"game_nth", 'i', 2}}, {}},
      {"stage 1", "StartScene", seenRich, {intoStage}},
      {"opening cut", "StartScene", {}, {intoStage}},
      {"opening script", "StartScene", {{"is_short_cut_done_start", 'b', 1}}, {intoStage}},
      {"level-up window", "StartScene", seenRich, {intoStage, {"levelupWindow.OpenWindow", {}, 5}}},
      {"mission window", "StartScene", seenRich, {intoStage, {"missionWindow.OpenWindow", {}, 5}}},
      {"shop window", "StartScene", seenRich, {intoStage, {"shopWindow.OpenWindow", {}, 5}}},
      {"employee window", "StartScene", seenRich, {intoStage, {"employWindow.OpenWindow", {}, 5}}},
      {"map window", "StartScene", seenRich, {intoStage, {"mapWindow.OpenWindow", {}, 5}}},
      {"option window", "StartScene", seenRich, {intoStage, {"optionWindow.OpenWindow", {}, 5}}},
      {"restart question", "StartScene", seenRich, {intoStage, {"optionWindow.OnRestartButtonClick", {}, 5}}},
      // The title keeps a backup of the session, so the list has a row to measure and to ask about.
      {"backup list", "StartScene", seenRich, {intoStage, {"backupWindow.OpenWindow", {}, 5}}},
      {"restore question", "StartScene", seenRich,
       {intoStage, {"backupWindow.OpenWindow", {}, 2}, {"backupWindow.OnRow1Click", {}, 5}}},
      {"advert question", "StartScene", seenRich, {intoStage, {"gameController.OnAdButtonClick", {}, 5}}},
      {"error message", "StartScene", Join({kSeen, {{"db_money_count", 'l', 100}}}),
       {intoStage, {"levelupWindow.OpenWindow", {}, 2}, {"levelupWindow.OnMainUpgradeClick", {}, 5}}},
      {"notice message", "StartScene", seenRich,
       {intoStage,
        {"noticeMessageWindow.SetTitle", {std::string("토탈 분식 오픈")}, 0},
        {"noticeMessageWindow.ShowMessage", {std::string("가게가 토탈 분식으로 바뀌었어요! 수입이 늘어나요.")}, 5}}},
      {"stage 6", "StartScene", stage6, {intoStage}},
      {"stage 6 shop window", "StartScene", stage6, {intoStage, {"shopWindow.OpenWindow", {}, 5}}},
      {"buff-employee window", "StartScene", stage6, {intoStage, {"buffEmpWindow.OpenWindow", {}, 5}}},
      {"broadcast studio", "StartScene", stage6, {intoStage, {"gameController.OnOnAirButtonClick", {}, 5}}},
      {"invite window", "StartScene", stage6,
       {intoStage, {"gameController.OnOnAirButtonClick", {}, 5}, {"inviteWindow.OpenWindow", {}, 5}}},
      {"broadcast countdown", "StartScene", stage6,
       {intoStage,
        {"gameController.OnOnAirButtonClick", {}, 5},
        {"gameController.OnInviteButtonClick", {std::int64_t{3}}, 2},
        {"mukbangController.OnMukbangStartButtonClick", {}, 400}}},
      {"broadcast result", "StartScene", stage6,
       {intoStage,
        {"gameController.OnOnAirButtonClick", {}, 5},
        {"gameController.OnInviteButtonClick", {std::int64_t{3}}, 2},
        {"mukbangController.OnMukbangStartButtonClick", {}, 18 * 60}}},
  };
}

// The huge start value lets the first measurement replace it. If nothing is measured, it stays at
// 1e9 with an empty node name and never counts as a problem.
struct Smallest {
  std::string node;
  float px = 1e9f;
};

// The two minimums are kept even when they pass, to show how much room is left; problems holds
// only what falls below a limit.
struct Findings {
  Smallest text;
  Smallest touch;
  std::vector<std::string> problems;
};

// Drops everything up to the first slash, so "Root/canvas/HUD" becomes "canvas/HUD". Entries in
// kDecorativeLabels must be written in this short form to match. A path without a slash is
// returned whole.
std::string ShortPath(const Node& node) {
  const std::string path = node.Path();
  const std::size_t slash = path.find('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when some part of the rectangle overlaps the screen; sharing just an edge doesn't count. At
// x = -10 a width of 10 ends at 0 and is off screen, while a width of 11 is on it. An empty
// rectangle is never on screen.
bool OnScreen(const Rect& r, Vec2 screen) {
  return r.w > 0.0f && r.h > 0.0f && r.x < screen.x && r.y < screen.y && r.x + r.w > 0.0f && r.y + r.h > 0.0f;
}

// Only spaces and tabs count as blank, so a run that holds just a newline is still measured.
bool HasReadableText(const TextRun& run) {
  return run.text.find_first_not_of(" \t") != std::string::npos;
}

// Screen pixels of a label's font: what the backends draw for each run.
float SmallestRunPx(const Label& label, float pixelScale) {
  // Stays at 1e9 when each run is blank or fully transparent, so such a label can't fall below the
  // limit.
  float smallest = 1e9f;
  for (const TextRun& run : label.Runs()) {
    if (!HasReadableText(run) || run.color.a <= 0.0f) continue;
    // An absolute run size is scaled by fontSize / 36; otherwise the run's scale multiplies the
    // font size. With fontSize 48 and a pixel scale of 1/3, an absolute size of 30 gives 30 * 48 /
    // 36 = 40 units, about 13.3 px, while a scale of 0.5 gives 24 units, 8 px, which is too small.
    const float size = run.sizeAbsolute > 0.0f ? run.sizeAbsolute * label.fontSize / 36.0f : label.fontSize * run.sizeScale;
    smallest = std::min(smallest, size * pixelScale);
  }
  return smallest;
}

// Walks the tree depth first and adds to out. An inactive or destroyed node ends its whole branch,
// so closed windows aren't measured.
void Inspect(Scene& scene, const Node& node, Vec2 screen, Findings& out) {
  if (!node.IsActiveInHierarchy() || node.IsDestroyed()) return;
  if (node.IsUI()) {
    const Rect rect = scene.ScreenRectOf(node);
    const float width = node.size.x * std::fabs(node.WorldScale().x);
    // Screen pixels for one unit of the node's own size. A node 300 units wide at scale 1 drawn
    // 100 px wide gives 1/3, so a font of 30 comes out at 10 px and fails, and one of 36 at 12 px
    // passes. A node without width would divide by zero, so it takes the screen's height over 1080
    // instead, here 360 / 1080 = 1/3. The absolute value keeps a mirrored node from giving a
    // negative size.
    const float pixelScale = width > 0.0f ? rect.w / width : screen.y / 1080.0f;
    const std::string path = ShortPath(node);
    const Label* label = node.GetComponent<Label>();
    if (label && OnScreen(rect, screen) && !kDecorativeLabels.count(path)) {
      const float px = SmallestRunPx(*label, pixelScale);
      if (px < out.text.px) out.text = {path + " \"" + label->PlainText() + "\"", px};
      if (px < kMinTextPx) {
        std::ostringstream line;
        line << "text " << px << " px: " << path << " \"" << label->PlainText() << "\" (font " << label->fontSize << ")";
        out.problems.push_back(line.str());
      }
    }
    if (node.GetComponent<Button>() && OnScreen(rect, screen)) {
      // The touch area is asked for separately because it can differ from the drawn rectangle. The
      // drawn one decides whether the button is on screen, the touch one whether it is big enough.
      const Rect touch = scene.TouchRectOf(node);
      // The shorter side decides: a button of 100x40 counts as 40 and fails in spite of its width.
      const float px = std::min(touch.w, touch.h);
      if (px < out.touch.px) out.touch = {path, px};
      if (touch.w < kMinTouchPx || touch.h < kMinTouchPx) {
        std::ostringstream line;
        line << "touch " << touch.w << "x" << touch.h << " px: " << path << " (" << node.size.x << "x" << node.size.y
             << " reference)";
        out.problems.push_back(line.str());
      }
    }
  }
  // Children are visited even when this node is off screen or isn't a UI node, since a child can
  // lie outside its parent's rectangle.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Inspect(scene, *node.Child(i), screen, out);
}

// Each case gets a fresh program and store, so no setting, open window or backup carries over from
// the case before.
Findings Look(const ScreenCase& c) {
  GameProgram program;
  // The screen size and the settings must be in place before Start, because the scene's first
  // frames already lay out and read from them.
  program.engine().SetScreenSize(kSmallPhone);
  for (const Setting& s : c.settings) {
    if (s.type == 'l') program.store().SetLong(s.key, s.value);
    else if (s.type == 'i') program.store().SetInt(s.key, static_cast<std::int32_t>(s.value));
    else program.store().SetBool(s.key, s.value != 0);
  }
  program.Start(c.scene);
  for (const Step& step : c.steps) {
    // The current scene is looked up again for each step: the start button replaces the title with
    // the game scene, and a reference kept from before would dangle. For the same reason the scene
    // to inspect is fetched after the last step.
    program.engine().CurrentScene()->Actions().Invoke(step.action, step.args);
    program.Frames(step.frames);
  }
  Findings findings;
  Scene& scene = *program.engine().CurrentScene();
  Inspect(scene, scene.Root(), kSmallPhone, findings);
  EXPECT_EQ(program.engine().LastError(), "") << c.name;
  return findings;
}

TEST(SmallPhoneTest, EveryLabelReadsAndEveryButtonTakesAFingerOnEachScreen) {
  LogCapture quiet;
  Smallest text;
  Smallest touch;
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const Findings f = Look(c);
    std::cout << c.name << ": smallest text " << f.text.px << " px (" << f.text.node << "), smallest touch "
              << f.touch.px << " px (" << f.touch.node << ")\n";
    // Keeps the smallest value over all the screens, with the name of its case in front, for the
    // summary printed at the end.
    if (f.text.px < text.px) text = {std::string(c.name) + ": " + f.text.node, f.text.px};
    if (f.touch.px < touch.px) touch = {std::string(c.name) + ": " + f.touch.node, f.touch.px};
    std::string problems;
    for (const std::string& p : f.problems) problems += "  " + p + "\n";
    // EXPECT lets the loop go on, so one run lists the problems of every screen and not just those
    // of the first bad one.
    EXPECT_TRUE(f.problems.empty()) << c.name << " at 740x360:\n" << problems;
  }
  std::cout << "smallest text anywhere: " << text.px << " px (" << text.node << ")\n"
            << "smallest touch anywhere: " << touch.px << " px (" << touch.node << ")\n";
}

// A phone with a notch on the left, the home bar below: 2532x1170 with insets 132, 0, 132, 63.
TEST(SafeAreaTest, TheHeadsUpDisplayKeepsInsideTheInsetsAndHugsThemOtherwise) {
  const Vec2 screen{2532.0f, 1170.0f};
  const Insets insets{132.0f, 0.0f, 132.0f, 63.0f};
  struct Edge {
    const char* node;
    char side;  // 'l', 'r', 'b': which edge it keeps to
  };
  // MapButton is listed twice because it sits in a corner and must keep clear of both the left and
  // the bottom inset.
  const std::vector<Edge> edges = {
      {"canvas/HUD/StagePlate", 'l'},        {"canvas/HUD/LevelupButton", 'l'}, {"canvas/HUD/MissionButton", 'l'},
      {"canvas/HUD/ShopButton", 'l'},        {"canvas/HUD/EmployButton", 'l'},  {"canvas/HUD/MapButton", 'l'},
      {"canvas/HUD/MapButton", 'b'},         {"canvas/HUD/OptionButton", 'r'},  {"canvas/HUD/GemBox", 'r'},
      {"canvas/HUD/TicketBox", 'r'},         {"canvas/HUD/BoosterButtonBox", 'r'}, {"canvas/HUD/AdButton", 'r'},
  };
  std::vector<Rect> plain;
  std::vector<Rect> safe;
  // Two programs run the same steps and differ only in the insets. Both lists are filled in the
  // order of edges, so index i means the same node in each.
  for (bool withInsets : {false, true}) {
    GameProgram program;
    program.engine().SetScreenSize(screen);
    // Set before the scene starts, so the layout takes the insets into account from the first
    // frame.
    if (withInsets) program.engine().SetSafeAreaInsets(insets);
    for (const Setting& s : kSeen) program.store().SetBool(s.key, true);
    program.Start("StartScene");
    program.engine().CurrentScene()->Actions().Invoke("startSceneController.OnStartButtonClick");
    program.Frames(10);
    Scene& scene = *program.engine().CurrentScene();
    for (const Edge& e : edges) (withInsets ? safe : plain).push_back(scene.ScreenRectOf(scene.Require(e.node)));
  }
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const Rect& p = plain[i];
    const Rect& s = safe[i];
    SCOPED_TRACE(::testing::Message() << e.node << " side " << e.side);
    if (e.side == 'l') {
      // Without insets the node must reach into the strip that the inset covers; otherwise staying
      // clear of it later would prove nothing.
      EXPECT_LT(p.x, insets.left) << "without insets the column hugs the screen's edge";
      EXPECT_GE(s.x, insets.left);
      // The node moves by the full inset and no more: one at x = 20 must come to 152, within half
      // a pixel, so its margin to the edge is kept.
      EXPECT_NEAR(s.x - p.x, insets.left, 0.5f);
    } else if (e.side == 'r') {
      // The right limit is 2532 - 132 = 2400. The node moves left, so the difference is taken the
      // other way round, as plain minus safe.
      EXPECT_GT(p.x + p.w, screen.x - insets.right);
      EXPECT_LE(s.x + s.w, screen.x - insets.right);
      EXPECT_NEAR(p.x - s.x, insets.right, 0.5f);
    } else {
      // Screen y grows downward, so the bottom limit is 1170 - 63 = 1107: the lower edge lies past
      // it without insets and at or above it with them. The size of the shift isn't checked for
      // this side.
      EXPECT_GT(p.y + p.h, screen.y - insets.bottom);
      EXPECT_LE(s.y + s.h, screen.y - insets.bottom);
    }
    // The insets may move a node but not resize it; without this check, a shrunken button could
    // pass the edge checks.
    EXPECT_NEAR(s.w, p.w, 0.01f) << "nothing is squeezed";
    EXPECT_NEAR(s.h, p.h, 0.01f);
  }
}

}  // namespace
}  // namespace stall
