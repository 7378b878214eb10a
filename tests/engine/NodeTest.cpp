/*
 * Builds small scene trees and checks lookup, component callbacks, cloning and world coordinates.
 * Each test has its own TestEngine and hangs nodes under its root; attaching or showing a node
 * wakes its components at once, while Start and the removal of destroyed nodes wait for Frame.
 * Where the order of callbacks matters, a Recorder component writes them to a log owned by the
 * test, which compares it with the expected list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/Label.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

// Writes each callback as the node's name, a dot and the callback's name. The log is borrowed, so
// it must outlive the component.
struct Recorder : Component {
  explicit Recorder(std::vector<std::string>* log) : log(log) {}
  std::vector<std::string>* log;
  void Awake() override { log->push_back(GetNode()->Name() + ".Awake"); }
  void OnEnable() override { log->push_back(GetNode()->Name() + ".OnEnable"); }
  void OnDisable() override { log->push_back(GetNode()->Name() + ".OnDisable"); }
  void Start() override { log->push_back(GetNode()->Name() + ".Start"); }
  void OnDestroy() override { log->push_back(GetNode()->Name() + ".OnDestroy"); }
  // The clone shares the same log, so entries from a copy and its template end up in one list.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Recorder>(log); }
};

TEST(Node, FindsByPathAndTag) {
  testing::TestEngine t;
  Node* hud = t.root().CreateChild("HUD");
  Node* money = hud->CreateChild("MoneyLabel");
  money->SetTag("money");
  EXPECT_EQ(t.root().Find("HUD/MoneyLabel"), money);
  EXPECT_EQ(t.root().Find("HUD/Missing"), nullptr);
  // A path that goes on below a node without children gives null, like any other missing name.
  EXPECT_EQ(t.root().Find("HUD/MoneyLabel/Deeper"), nullptr);
  EXPECT_EQ(t.scene().FindWithTag("money"), money);
  EXPECT_THROW(t.scene().Require("HUD/Nope"), std::runtime_error);
  // Asks again to read the message, which must name both the missing path and the layout, so a
  // broken layout can be found from the error alone.
  try {
    t.scene().Require("HUD/Nope");
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("HUD/Nope"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("assets/layouts/Test.json"), std::string::npos);
  }
}

TEST(Node, LifecycleFollowsActiveState) {
  std::vector<std::string> log;  // outlives the scene, which reports to it while closing
  testing::TestEngine t;
  auto window = std::make_unique<Node>("win");
  // Set before the node joins the tree; an active node would be woken by AddChild.
  window->SetActive(false);
  window->AddComponent<Recorder>(&log);
  // The root takes ownership, and the plain pointer stays usable for as long as the node is in the
  // tree.
  Node* w = t.root().AddChild(std::move(window));
  EXPECT_TRUE(log.empty()) << "an inactive node is not woken";
  w->Show();
  t.Frame();
  w->Hide();
  w->Show();
  // The second Show brings OnEnable again but no second Awake or Start: those two come once in a
  // component's life.
  EXPECT_EQ(log, (std::vector<std::string>{"win.Awake", "win.OnEnable", "win.Start", "win.OnDisable", "win.OnEnable"}));
}

TEST(Node, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;  // outlives the scene, which reports to it while closing
  testing::TestEngine t;
  Node* parent = t.root().CreateChild("p");
  Node* child = parent->CreateChild("c");
  child->AddComponent<Recorder>(&log);
  parent->AddComponent<Recorder>(&log);
  // Both nodes were active when their recorders were added, so the entries from waking are dropped
  // here.
  log.clear();
  child->Destroy();
  // Parent and child are now both waiting to be removed. Removing the parent takes the child
  // along, and each component must still hear OnDestroy.
  parent->Destroy();
  EXPECT_EQ(t.root().Find("p/c"), child) << "still there until the frame ends";
  t.Frame();
  EXPECT_EQ(t.root().Find("p"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroy"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "p.OnDestroy"), log.end());
}

TEST(Node, InstantiateCopiesATemplateWithItsComponents) {
  std::vector<std::string> log;  // outlives the scene, which reports to it while closing
  testing::TestEngine t;
  Node* templ = t.root().CreateChild("LineTemplate");
  // Hidden before the Recorder is added, so the template itself logs nothing and later entries can
  // come just from the copy.
  templ->SetActive(false);
  templ->position = {1.0f, 2.0f, 0.0f};
  Node* title = templ->CreateChild("Title");
  title->AddComponent<Label>()->SetText("<color=#FF0000>hi</color>");
  templ->AddComponent<Recorder>(&log);
  Node* list = t.root().CreateChild("List");
  Node* copy = Instantiate(*templ, list);
  EXPECT_FALSE(copy->IsActiveSelf()) << "the copy keeps the template's flag";
  EXPECT_TRUE(log.empty());
  copy->Show();
  // The copy keeps the template's name. There is no Start because no frame has run.
  EXPECT_EQ(log, (std::vector<std::string>{"LineTemplate.Awake", "LineTemplate.OnEnable"}));
  EXPECT_EQ(copy->position.y, 2.0f);
  ASSERT_NE(copy->Find("Title"), nullptr);
  auto* label = copy->Find("Title")->GetComponent<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->PlainText(), "hi");
  // The copy has a Label of its own, so changing its text leaves the template alone.
  EXPECT_NE(label, title->GetComponent<Label>());
}

TEST(Node, CloneRefusesComponentsThatCannotBeCopied) {
  // Has no Clone of its own, which makes Instantiate throw instead of leaving the component out of
  // the copy.
  struct Plain : Component {};
  testing::TestEngine t;
  Node* templ = t.root().CreateChild("Popup");
  templ->AddComponent<Plain>();
  EXPECT_THROW(Instantiate(*templ, &t.root()), std::logic_error);
}

TEST(Node, AFailingAwakeIsReportedAndTheRestOfTheTreeStillWakes) {
  struct Throws : Component {
    void Awake() override { throw std::runtime_error("clip refused"); }
  };
  std::vector<std::string> log;
  testing::TestEngine t;
  auto tree = std::make_unique<Node>("tree");
  // The failing node is created ahead of the good one, to show that its exception does not stop
  // the waking of its sibling.
  tree->CreateChild("bad")->AddComponent<Throws>();
  tree->CreateChild("good")->AddComponent<Recorder>(&log);
  Node* attached = t.root().AddChild(std::move(tree));
  // The exception does not escape AddChild; its text is kept as the engine's last error.
  EXPECT_NE(t.engine().LastError().find("clip refused"), std::string::npos);
  EXPECT_TRUE(attached->Find("good")->IsActiveInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"good.Awake", "good.OnEnable"}));
}

TEST(Node, WorldTransformAndBounds) {
  testing::TestEngine t;
  Node* parent = t.root().CreateChild("p");
  parent->position = {1.0f, 1.0f, 2.0f};
  parent->scale = {2.0f, 2.0f, 1.0f};
  Node* child = parent->CreateChild("c");
  child->position = {1.0f, -1.0f, 0.5f};
  child->size = {1.0f, 0.5f};
  const Vec3 p = child->WorldPosition();
  // The parent's scale applies to the child's offset before the parent's position is added: x is 1
  // + 2 * 1 = 3, y is 1 + 2 * -1 = -1 and z is 2 + 1 * 0.5 = 2.5.
  EXPECT_FLOAT_EQ(p.x, 3.0f);
  EXPECT_FLOAT_EQ(p.y, -1.0f);
  EXPECT_FLOAT_EQ(p.z, 2.5f);
  const Rect b = child->WorldBounds();
  EXPECT_FLOAT_EQ(b.w, 2.0f);
  EXPECT_FLOAT_EQ(b.h, 1.0f);
  // The bounds are centred on the node: the width is 1 * 2 = 2, so the left edge is 3 - 2 / 2 = 2.
  EXPECT_FLOAT_EQ(b.x, 2.0f);
}

}  // namespace
}  // namespace stall
