/*
 * Checks the order of work inside an engine frame and how touches travel through it. The scene
 * tests drive Tick by hand and record builds, starts, draws and idle steps as strings in one
 * shared list, so an expected frame can be written as a line of text. The touch tests share a
 * fixture with one button and one component that stores the finger events it sees, which shows
 * both who was pressed and what was left for the playfield. Scenes have to be registered by name
 * before LoadScene asks for them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasScaler.h"
#include "engine/widgets/Image.h"
#include "platform/headless/HeadlessDriver.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

struct Spawner : Component {
  int updates = 0;
  void Update(float) override {
    // Counted before the spawn, so the condition below holds on the first update only and each
    // spawner adds a single sibling.
    ++updates;
    // Adding during the pass must not disturb the pass.
    if (updates == 1) GetNode()->Parent()->CreateChild("spawned")->AddComponent<Spawner>();
  }
};

TEST(Scene, ChildrenAddedDuringAPassRunFromTheNextFrame) {
  testing::TestEngine t;
  auto* first = t.root().CreateChild("first")->AddComponent<Spawner>();
  t.Frame();
  // Looked up between the two frames: the new spawner adds a sibling of the same name in its own
  // first update.
  auto* spawned = t.root().Find("spawned")->GetComponent<Spawner>();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(first->updates, 1);
  // The child exists after the frame that made it, but its first Update waits for the next one.
  EXPECT_EQ(spawned->updates, 0);
  t.Frame();
  EXPECT_EQ(spawned->updates, 1);
}

TEST(Scene, LoadsAreDeferredToTheEndOfTheFrame) {
  Resources resources(STALL_ASSET_DIR);
  Engine engine(EngineServices{&resources});
  std::vector<std::string> built;
  engine.RegisterScene("StartScene", [&](Scene& s) { built.push_back(s.Name()); });
  engine.RegisterScene("GameScene", [&](Scene& s) {
    built.push_back(s.Name());
    s.Root().CreateChild("marker");
  });
  engine.LoadScene("StartScene");
  // Even the first load needs a Tick; LoadScene alone builds nothing.
  engine.Tick(0.016f);
  ASSERT_EQ(engine.CurrentScene()->Name(), "StartScene");
  engine.LoadScene("GameScene");
  EXPECT_EQ(engine.CurrentScene()->Name(), "StartScene") << "the switch waits for the frame's end";
  engine.Tick(0.016f);
  EXPECT_EQ(engine.CurrentScene()->Name(), "GameScene");
  EXPECT_NE(engine.CurrentScene()->Root().Find("marker"), nullptr);
  EXPECT_EQ(built, (std::vector<std::string>{"StartScene", "GameScene"}));
  // An unknown name throws at the call, where the wrong name is, and not later inside Tick.
  EXPECT_THROW(engine.LoadScene("NoScene"), std::runtime_error);
}

// Which frames drew: one entry per Tick, true when the renderer was asked for a frame.
struct FrameRecorder : Renderer {
  // Must be set before the first Tick, since EndFrame uses it unchecked.
  std::vector<std::string>* events = nullptr;
  void BeginFrame(Vec2) override {}
  void SetClip(Rect) override {}
  void FillRect(Rect, Color) override {}
  void DrawSprite(const SpriteDraw&) override {}
  void DrawText(const TextDraw&) override {}
  // One entry for each finished frame; the other calls stay empty, as the tests ask whether a
  // frame was drawn and not what was in it.
  void EndFrame() override { events->push_back("draw"); }
};

struct StartRecorder : Component {
  std::vector<std::string>* events = nullptr;
  void Start() override { events->push_back("start"); }
};

// Each frame's events, the frame's number first.
std::vector<std::string> Frames(Engine& engine, int count, std::vector<std::string>& events) {
  std::vector<std::string> frames;
  for (int i = 0; i < count; ++i) {
    // Drops what the frame before left, and on the first pass anything recorded before the call.
    events.clear();
    engine.Tick(0.016f);
    std::string line;
    // Joins the events with single spaces in the order they happened; a frame with none gives an
    // empty string.
    for (const std::string& e : events) line += (line.empty() ? "" : " ") + e;
    frames.push_back(line);
  }
  return frames;
}

TEST(Scene, AReplacingSceneKeepsTheOldPictureUntilItHasStarted) {
  Resources resources(STALL_ASSET_DIR);
  std::vector<std::string> events;
  FrameRecorder renderer;
  renderer.events = &events;
  Engine engine(EngineServices{&resources, &renderer});
  const auto build = [&events](Scene& s) {
    events.push_back("build " + s.Name());
    // The list is handed over after AddComponent returns, which works because Start comes later,
    // at the start step of a frame.
    s.Root().CreateChild("a")->AddComponent<StartRecorder>()->events = &events;
  };
  engine.RegisterScene("StartScene", build);
  engine.RegisterScene("GameScene", build);
  engine.LoadScene("StartScene");
  // The first scene has no picture before it: it is built, started and drawn in one frame.
  EXPECT_EQ(Frames(engine, 2, events), (std::vector<std::string>{"build StartScene start draw", "draw"}));
  engine.LoadScene("GameScene");
  // The switch costs two frames without a draw, one that builds and one that starts, and the old
  // picture stays up during both. Drawing resumes in the third.
  EXPECT_EQ(Frames(engine, 4, events), (std::vector<std::string>{"build GameScene", "start", "draw", "draw"}));
}

TEST(Scene, IdleStepsRunOneAFrameAfterTheDrawAndWaitThroughASwitch) {
  Resources resources(STALL_ASSET_DIR);
  std::vector<std::string> events;
  FrameRecorder renderer;
  renderer.events = &events;
  Engine engine(EngineServices{&resources, &renderer});
  engine.RegisterScene("StartScene", [](Scene&) {});
  engine.RegisterScene("GameScene", [](Scene&) {});
  // The inner step is queued while this one runs and goes to the back, behind the two queued
  // below: the order is one, the throwing step, two, three.
  engine.QueueIdleStep([&] {
    events.push_back("one");
    engine.QueueIdleStep([&] { events.push_back("three"); });
  });
  engine.QueueIdleStep([&] { throw std::runtime_error("a broken file"); });
  engine.QueueIdleStep([&] { events.push_back("two"); });
  // In place before the first Tick so that the warning from the third frame lands in it.
  LogCapture log;
  engine.LoadScene("StartScene");
  // None in the frame that builds the first scene; a step that throws is dropped with a warning.
  EXPECT_EQ(Frames(engine, 3, events), (std::vector<std::string>{"draw", "draw one", "draw"}));
  // Exactly one line: the failed step was logged once and was not tried again.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("a broken file"), std::string::npos);
  engine.LoadScene("GameScene");
  // Two frames without a draw run no step, and the steps still queued are kept, not lost. The step
  // that threw had used up the turn of the frame before the switch.
  EXPECT_EQ(Frames(engine, 4, events), (std::vector<std::string>{"", "", "draw two", "draw three"}));
  EXPECT_EQ(engine.IdleStepsLeft(), 0u);
}

// Stands in for playfield code: it takes events from the input during Update and copies them, so
// they can be checked after the frame.
struct TouchCounter : Component {
  std::vector<FingerEvent> seen;
  void Update(float) override {
    for (const auto& e : GetEngine()->GetInput().Events()) seen.push_back(e);
  }
};

// With the origin in the screen's middle at (960, 540) and y pointing up, the button's position
// (-760, 440) is screen point (200, 100), since 960 - 760 = 200 and 540 - 440 = 100. The tests
// touch that point to hit the button and (960, 540) to miss it.
class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* canvas = t.root().CreateChild("Canvas");
    canvas->SetUI(true);
    canvas->AddComponent<CanvasScaler>();
    buttonNode = canvas->CreateChild("Button");
    buttonNode->SetUI(true);
    buttonNode->position = {-760.0f, 440.0f, 0.0f};  // top-left corner
    buttonNode->size = {200.0f, 100.0f};
    buttonNode->AddComponent<Image>();
    button = buttonNode->AddComponent<Button>();
    button->clickAction = "test.Click";
    // The button knows its action by name only, so a test can register another handler under the
    // same name.
    t.scene().Actions().Register("test.Click", [this](const ActionArgs&) { ++clicks; });
    counter = t.root().CreateChild("counter")->AddComponent<TouchCounter>();
    t.Frame();
  }
  testing::TestEngine t;
  // Borrowed pointers: the nodes and components live in the scene's tree, and the fixture does not
  // delete them.
  Node* buttonNode = nullptr;
  Button* button = nullptr;
  TouchCounter* counter = nullptr;
  int clicks = 0;
};

TEST_F(TouchTest, AButtonTakesTheTouchAndThePlayfieldGetsTheRest) {
  t.driver().Tap({200.0f, 100.0f});
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(counter->seen.size(), 2u);
  // The counter sees touches on the button as well; overUI is what tells the playfield to leave
  // them alone.
  EXPECT_TRUE(counter->seen[0].overUI);
  t.driver().Tap({960.0f, 540.0f});
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(counter->seen.size(), 4u);
  EXPECT_FALSE(counter->seen[2].overUI);
  EXPECT_TRUE(counter->seen[3].tapped);
  // The screen's middle maps to world x 0.
  EXPECT_NEAR(counter->seen[2].world.x, 0.0f, 1e-4f);
}

TEST_F(TouchTest, TwoTapsBetweenTwoFramesAreTwoTaps) {
  // Pushed straight into the input, with no frame in between, so one frame has to handle both
  // pairs. Looking at just the finger's latest state would merge them.
  Input& input = t.engine().GetInput();
  for (int i = 0; i < 2; ++i) {
    input.Push({0, PointerPhase::Down, {200.0f, 100.0f}});
    input.Push({0, PointerPhase::Up, {200.0f, 100.0f}});
  }
  t.Frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(counter->seen.size(), 4u);
}

TEST_F(TouchTest, ANonInteractableButtonStillBlocksButDoesNotPress) {
  button->interactable = false;
  t.driver().Tap({200.0f, 100.0f});
  EXPECT_EQ(clicks, 0);
  // Being disabled takes away the press, not the blocking: a touch must not fall through to the
  // playfield behind.
  EXPECT_TRUE(counter->seen[0].overUI);
}

TEST_F(TouchTest, ReleasingElsewhereIsNoPressAndADestroyedButtonIsForgotten) {
  t.driver().Down({200.0f, 100.0f});
  t.driver().Up({960.0f, 540.0f});
  EXPECT_EQ(clicks, 0);
  t.driver().Down({200.0f, 100.0f});
  // Destroyed between down and up. The press that was begun must be forgotten with the node, or
  // the release would act on a button that is gone.
  buttonNode->Destroy();
  t.Frame();
  t.driver().Up({200.0f, 100.0f});
  EXPECT_EQ(clicks, 0);
}

TEST_F(TouchTest, AFailingHandlerIsReportedAndTheFrameGoesOn) {
  // Replaces the fixture's handler for this name.
  t.scene().Actions().Register("test.Click", [](const ActionArgs&) { throw std::runtime_error("no row 7"); });
  t.driver().Tap({200.0f, 100.0f});
  EXPECT_NE(t.engine().LastError().find("no row 7"), std::string::npos);
  // Both the down and the up still reached the counter, so the exception did not cut short the
  // rest of the frame.
  EXPECT_EQ(counter->seen.size(), 2u);
}

}  // namespace
}  // namespace stall
