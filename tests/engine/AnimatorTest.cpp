/*
 * Exercises the animation state machine, from parsing its JSON definition to its effect on a node.
 * SetDefinition enters the entry state at once; later updates consume pending triggers, advance
 * the clip, follow "next" when it ends and write frames and tween values to the node and its
 * sprite. Definitions are either parsed from text in a test or loaded from an "anims" directory
 * through Resources, and animators given the same name share one definition. The last tests run
 * the shipped definitions, so a renamed trigger or state in the assets is noticed here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorDefinitionCache.h"
#include "engine/Log.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "support/TestEngine.h"

namespace stall {
namespace {

// Idle --Go--> Moving (0.5 s, then Rest); any --Back--> Idle; Moving --Hit--> Hurt, any --Hit--> Idle.
constexpr const char* kMachine = R"({
  "entry": "Idle",
  "states": {
    "Idle":   { "frames": ["Test/idle_1", "Test/idle_2"], "frameRate": 4, "loop": true },
    "Moving": { "next": "Rest",
                "tweens": [ { "property": "position", "from": [0, 0], "to": [2, 1], "duration": 0.5 } ] },
    "Rest":   { "frames": ["Test/rest"], "duration": 1 },
    "Hurt":   { "frames": ["Test/hurt"] },
    "Only":   {}
  },
  "transitions": [
    { "from": "Idle", "trigger": "Go", "to": "Moving" },
    { "from": "any", "trigger": "Back", "to": "Idle" },
    { "from": "Moving", "trigger": "Hit", "to": "Hurt" },
    { "from": "any", "trigger": "Hit", "to": "Idle" },
    { "from": "Rest", "trigger": "FromRest", "to": "Only" }
  ]
})";

// The file argument is not opened; it only supplies the name that appears in warnings and errors.
// The text must be well-formed JSON, because syntax errors are thrown by nlohmann::json before the
// definition is examined.
std::shared_ptr<const AnimatorDefinition> Parse(const std::string& text, const std::string& file = "assets/anims/test.json") {
  return AnimatorDefinition::Parse(nlohmann::json::parse(text), "test", file);
}

// Holds what a test needs to look at and records the states left, in order. The delegate is bound
// to the address of this object, so it must stay in place while the animator can still fire.
struct Animated {
  Node* node;
  Animator* animator;
  Sprite* sprite;
  std::vector<std::string> exits;

  void HandleExit(const std::string& state) { exits.push_back(state); }
};

// A sprite node with an animator on the given definition, listening to its exits.
void MakeAnimated(testing::TestEngine& t, Animated& a, const std::string& definition) {
  a.node = t.root().CreateChild("hero");
  a.sprite = a.node->AddComponent<Sprite>();
  a.animator = a.node->AddComponent<Animator>();
  // Listening starts before the definition is set, so no exit can be missed.
  a.animator->onStateExit.Add(Delegate<const std::string&>::Bind<&Animated::HandleExit>(&a));
  a.animator->SetDefinition(Parse(definition));
}

// Follows Idle, Moving, Hurt and back to Idle. "Hit" has two candidates while in Moving, and the
// one that names the state wins; in Hurt only the any-state one is left, so the same trigger leads
// to Idle.
TEST(Animator, TriggersTakeTransitionsAtTheNextUpdate) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  EXPECT_EQ(a.animator->CurrentState(), "Idle");
  EXPECT_EQ(a.sprite->sprite, "Test/idle_1");

  a.animator->SetTrigger("Go");
  EXPECT_EQ(a.animator->CurrentState(), "Idle") << "a trigger waits for the update";
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Moving");
  // The exit event carries the name of the state being left, not the one entered.
  EXPECT_EQ(a.exits, (std::vector<std::string>{"Idle"}));

  a.animator->SetTrigger("Hit");
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Hurt") << "a transition from the state beats one from any state";
  a.animator->SetTrigger("Hit");
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Idle") << "from other states the any-state transition applies";
}

// At 4 frames per second each picture lasts 0.25 s, so the first update shows the second one.
// "Back" then leaves Idle and enters it again, which counts as an exit. The transition is taken
// before time advances, so the new run has already used the 0.125 s of that update and is back on
// the first picture.
TEST(Animator, AnyStateTransitionRestartsTheStateItIsIn) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  t.Frame(0.25f);
  EXPECT_EQ(a.sprite->sprite, "Test/idle_2");
  a.animator->SetTrigger("Back");
  t.Frame(0.125f);
  EXPECT_EQ(a.exits, (std::vector<std::string>{"Idle"}));
  EXPECT_FLOAT_EQ(a.animator->StateTime(), 0.125f);
  EXPECT_EQ(a.sprite->sprite, "Test/idle_1");
}

// The first update finds no use for "FromRest" and discards it. If it were kept, the second update
// would carry the animator from Rest to Only.
TEST(Animator, TriggerNoTransitionTakesIsDroppedNotKeptForLater) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  a.animator->SetTrigger("FromRest");  // Idle has no transition on it
  t.Frame(0.125f);
  a.animator->Play("Rest");
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Rest");
}

TEST(Animator, ResetTriggerWithdrawsIt) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  a.animator->SetTrigger("Go");
  a.animator->ResetTrigger("Go");
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Idle");
}

TEST(Animator, EndOfClipFollowsNextWithTheLeftOverTime) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  // Play switches immediately and leaves Idle in the normal way, which is why Idle is the first
  // recorded exit.
  a.animator->Play("Moving");
  t.Frame(0.375f);
  EXPECT_EQ(a.animator->CurrentState(), "Moving");
  t.Frame(0.25f);
  EXPECT_EQ(a.animator->CurrentState(), "Rest");
  EXPECT_FLOAT_EQ(a.animator->StateTime(), 0.125f);
  EXPECT_EQ(a.exits, (std::vector<std::string>{"Idle", "Moving"}));
  EXPECT_EQ(a.sprite->sprite, "Test/rest");
  t.Frame(5.0f);
  EXPECT_EQ(a.animator->CurrentState(), "Rest") << "a clip without next holds its last pose";
}

TEST(Animator, PausedStandsStillAndKeepsTriggersForResume) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  a.animator->Play("Moving");
  t.Frame(0.25f);
  const Vec3 before = a.node->position;
  a.animator->Pause();
  a.animator->SetTrigger("Hit");
  // This one second would be enough to finish Moving, were the animator not paused.
  t.Frame(1.0f);
  EXPECT_EQ(a.animator->CurrentState(), "Moving");
  EXPECT_FLOAT_EQ(a.animator->StateTime(), 0.25f);
  EXPECT_FLOAT_EQ(a.node->position.x, before.x);
  a.animator->Resume();
  // No frame runs between Resume and this check, so resuming has to process the kept trigger
  // itself.
  EXPECT_EQ(a.animator->CurrentState(), "Hurt") << "the kept trigger applies on resume";
}

// Position and scale values are offsets added to the node's own pose, so scale 2 with a value of
// 0.5 gives 2.5. Before its delay is over a tween does not disturb the result, and after its end
// the last value is held, as the case at 3 s shows. Two rotation tweens run one after the other on
// the same property, and the second takes over at 0.5 s.
TEST(Animator, TweenValuesFollowTheirEasingAtGivenTimes) {
  constexpr const char* kTweens = R"({
    "entry": "Show",
    "states": { "Show": { "tweens": [
      { "property": "position", "from": [0, 0], "to": [4, 2], "duration": 1, "easing": "easeOut" },
      { "property": "scale", "from": [0, 0], "to": [1, 1], "duration": 1, "easing": "easeInOut" },
      { "property": "alpha", "from": 1, "to": 0, "delay": 0.5, "duration": 0.5 },
      { "property": "rotation", "from": 0, "to": 90, "duration": 0.5 },
      { "property": "rotation", "from": 90, "to": 0, "delay": 0.5, "duration": 0.5 } ] } }
  })";
  // The x, y and scale columns are offsets from the start pose set below, not final values.
  struct Case {
    float time;
    float x, y, scale, alpha, rotation;
  };
  // easeOut u=0.25: 1-(0.75)^2 = 0.4375; easeInOut u=0.25: 2u^2 = 0.125, u=0.75: 1-(0.5^2)/2 = 0.875.
  const std::vector<Case> cases = {
      {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f},     {0.25f, 1.75f, 0.875f, 0.125f, 1.0f, 45.0f},
      {0.5f, 3.0f, 1.5f, 0.5f, 1.0f, 90.0f},    {0.75f, 3.75f, 1.875f, 0.875f, 0.5f, 45.0f},
      {1.0f, 4.0f, 2.0f, 1.0f, 0.0f, 0.0f},     {3.0f, 4.0f, 2.0f, 1.0f, 0.0f, 0.0f},
  };
  // Each case gets a new engine and reaches its time in a single step, so errors cannot add up
  // from one case to the next.
  for (const Case& c : cases) {
    testing::TestEngine t;
    Animated a;
    a.node = t.root().CreateChild("effect");
    a.node->position = {10.0f, 20.0f, 0.0f};
    a.node->scale = {2.0f, 2.0f, 1.0f};
    a.sprite = a.node->AddComponent<Sprite>();
    Label* childLabel = a.node->CreateChild("text")->AddComponent<Label>();
    a.animator = a.node->AddComponent<Animator>();
    a.animator->SetDefinition(Parse(kTweens));
    // At time 0 no frame runs at all, which proves that setting the definition already applies the
    // starting pose.
    if (c.time > 0.0f) t.Frame(c.time);
    SCOPED_TRACE(c.time);
    EXPECT_FLOAT_EQ(a.node->position.x, 10.0f + c.x);
    EXPECT_FLOAT_EQ(a.node->position.y, 20.0f + c.y);
    EXPECT_FLOAT_EQ(a.node->scale.x, 2.0f + c.scale);
    EXPECT_FLOAT_EQ(a.sprite->color.a, c.alpha);
    EXPECT_FLOAT_EQ(childLabel->color.a, c.alpha) << "alpha reaches the labels below the node";
    EXPECT_NEAR(a.node->rotation.z, c.rotation, 1e-4f);
  }
}

// Each state is interrupted after 0.03 s of its 0.1 s. Leaving a state takes its own offset off
// the node before the next state adds one. If it stayed, each cut-off "Down" would leave -0.15 in
// y, or -7.5 after 50 taps.
TEST(Animator, OffsetsComeOffWhenAStateIsLeftSoInterruptionsNeverDrift) {
  constexpr const char* kTap = R"({
    "entry": "Up",
    "states": {
      "Down": { "tweens": [ { "property": "scale", "from": [0, 0], "to": [0.1, -0.1], "duration": 0.1 },
                            { "property": "position", "from": [0, 0], "to": [0, -0.5], "duration": 0.1 } ] },
      "Up":   { "tweens": [ { "property": "scale", "from": [0.1, -0.1], "to": [0, 0], "duration": 0.1 } ] } },
    "transitions": [ { "from": "any", "trigger": "ClickerDown", "to": "Down" },
                     { "from": "any", "trigger": "ClickerUp", "to": "Up" } ]
  })";
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kTap);
  // Lets the entry state "Up" finish, so the loop begins with no offset applied.
  t.Frame(0.5f);
  for (int i = 0; i < 50; ++i) {
    a.animator->SetTrigger("ClickerDown");
    t.Frame(0.03f);
    // The node is moved while an offset is in force. Only the offset may be removed later, so 50
    // moves of 0.25 must add up to 12.5.
    a.node->position.x += 0.25f;  // the game moves the node meanwhile
    a.animator->SetTrigger("ClickerUp");
    t.Frame(0.03f);
  }
  // Gives the last "Up" time to run out, so what remains is the node's own pose.
  t.Frame(0.5f);
  EXPECT_NEAR(a.node->scale.x, 1.0f, 1e-5f);
  EXPECT_NEAR(a.node->scale.y, 1.0f, 1e-5f);
  EXPECT_NEAR(a.node->position.y, 0.0f, 1e-5f);
  EXPECT_NEAR(a.node->position.x, 12.5f, 1e-4f) << "moves made by the game are kept";
}

// Unknown means that no transition in the definition uses the name, unlike a trigger that merely
// has no use in the current state. The second "Jump" adds no line, so three calls give two
// warnings.
TEST(Animator, UnknownTriggerIsIgnoredWithOneWarningPerName) {
  testing::TestEngine t;
  Animated a;
  MakeAnimated(t, a, kMachine);
  LogCapture log;
  a.animator->SetTrigger("Jump");
  a.animator->SetTrigger("Jump");
  a.animator->SetTrigger("Fly");
  t.Frame(0.125f);
  EXPECT_EQ(a.animator->CurrentState(), "Idle");
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Lines()[0].text.find("\"Jump\""), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find("assets/anims/test.json"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("Go"), std::string::npos) << "the known triggers are listed";
  EXPECT_NE(log.Lines()[1].text.find("\"Fly\""), std::string::npos);
}

// Each definition is valid JSON with one mistake, paired with the path of the key to blame; list
// positions in that path count from 0. Besides wrong types and names, some combinations are
// refused: a looping clip never ends and so cannot have a "next", and a second transition with the
// same source and trigger could never be chosen.
TEST(Animator, BadDefinitionNamesFileAndKey) {
  struct Case {
    const char* json;
    const char* key;
  };
  const std::vector<Case> cases = {
      {R"({"states": {"A": {}}})", "entry"},
      {R"({"entry": "B", "states": {"A": {}}})", "entry"},
      {R"({"entry": "A", "states": {"A": {"loops": true}}})", "states.A.loops"},
      {R"({"entry": "A", "states": {"A": {"tweens": [{"property": "colour", "from": 0, "to": 1, "duration": 1}]}}})",
       "states.A.tweens[0].property"},
      {R"({"entry": "A", "states": {"A": {"tweens": [{"property": "position", "from": 0, "to": [1, 1], "duration": 1}]}}})",
       "states.A.tweens[0].from"},
      {R"({"entry": "A", "states": {"A": {"tweens": [{"property": "alpha", "from": 0, "to": 1, "duration": -1}]}}})",
       "states.A.tweens[0].duration"},
      {R"({"entry": "A", "states": {"A": {"tweens": [{"property": "alpha", "from": 0, "to": 1, "duration": 1, "easing": "bounce"}]}}})",
       "states.A.tweens[0].easing"},
      {R"({"entry": "A", "states": {"A": {"frames": ["x", 3]}}})", "states.A.frames[1]"},
      {R"({"entry": "A", "states": {"A": {"loop": true, "next": "A"}}})", "states.A.next"},
      {R"({"entry": "A", "states": {"A": {"next": "Z"}}})", "states.A.next"},
      {R"({"entry": "A", "states": {"A": {}}, "transitions": [{"from": "A", "trigger": "T", "to": "Q"}]})",
       "transitions[0].to"},
      {R"({"entry": "A", "states": {"A": {}}, "transitions": [{"from": "any", "to": "A"}]})", "transitions[0].trigger"},
      {R"({"entry": "A", "states": {"A": {}}, "transitions": [{"from": "any", "trigger": "T", "to": "A"},
          {"from": "any", "trigger": "T", "to": "A"}]})", "transitions[1]"},
      {R"({"entry": "A", "states": {}})", "states"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Parse(c.json, "assets/anims/broken.json");
      // Reached only when Parse did not throw, so a definition that slips through is reported as a
      // failure.
      ADD_FAILURE() << "accepted";
    } catch (const AnimatorError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("assets/anims/broken.json"), std::string::npos) << message;
      // The colons on both sides make the match exact: "states" alone would otherwise also be
      // found inside "states.A.next".
      EXPECT_NE(message.find(std::string(": ") + c.key + ":"), std::string::npos) << message;
    }
  }
}

// Gives each test its own temporary asset root, with the test name in the path so that tests do
// not see each other's files. Files have to be written before the engine or Resources looks for
// them.
class AnimatorFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("stall-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "anims");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / "anims" / (name + ".json")) << text;
  }
  std::filesystem::path root_;
};

// A missing file and one that is not JSON must both arrive as AnimatorError, so the JSON library's
// own exception may not get through. The message uses the "assets/anims/" form of the path even
// though the root is a temporary directory.
TEST_F(AnimatorFiles, LoadReportsMissingAndInvalidFilesByName) {
  Resources resources(root_);
  Write("garbled", "{ not json");
  for (const char* name : {"absent", "garbled"}) {
    try {
      AnimatorDefinition::Load(resources, name);
      ADD_FAILURE() << name << " loaded";
    } catch (const AnimatorError& e) {
      EXPECT_NE(std::string(e.what()).find("assets/anims/" + std::string(name) + ".json"), std::string::npos) << e.what();
    }
  }
}

// Adding the component does not throw: the failure goes to the log and to LastError, and the
// animator is left without a definition. Triggers and updates on it then do nothing.
TEST_F(AnimatorFiles, BrokenDefinitionIsReportedOnceAndTheAnimatorStaysInert) {
  Write("broken", R"({"entry": "A", "states": {"A": {"frames": 5}}})");
  testing::TestEngine t({}, root_.string());
  LogCapture log;
  Node* node = t.root().CreateChild("hero");
  auto* animator = node->AddComponent<Animator>("broken");
  animator->SetTrigger("Go");
  animator->SetTrigger("Go");
  t.Frame();
  EXPECT_EQ(animator->Definition(), nullptr);
  EXPECT_EQ(animator->CurrentState(), "");
  EXPECT_NE(t.engine().LastError().find("states.A.frames"), std::string::npos) << t.engine().LastError();
  // Only lines of level Error are counted, so two triggers and a frame must not report the problem
  // again.
  std::size_t errors = 0;
  for (const auto& line : log.Lines()) errors += line.level == LogLevel::Error ? 1 : 0;
  EXPECT_EQ(errors, 1u);
}

TEST_F(AnimatorFiles, CopiesOfATemplateShareOneLoadAndAnimateIndependently) {
  Write("blob", kMachine);
  testing::TestEngine t({}, root_.string());
  Node* templ = t.root().CreateChild("blobTemplate");
  // The template is made inactive before it gets its components, so its animator does not start.
  // The copies begin to play once they are activated.
  templ->SetActive(false);
  templ->AddComponent<Sprite>();
  templ->AddComponent<Animator>("blob");
  Node* first = Instantiate(*templ, &t.root());
  Node* second = Instantiate(*templ, &t.root());
  first->SetActive(true);
  second->SetActive(true);
  auto* a = first->GetComponent<Animator>();
  auto* b = second->GetComponent<Animator>();
  ASSERT_NE(a->Definition(), nullptr);
  // Comparing the pointers proves that the definition is one shared object and not two equal ones.
  EXPECT_EQ(a->Definition(), b->Definition()) << "one load serves every copy";
  a->SetTrigger("Go");
  t.Frame(0.25f);
  EXPECT_EQ(a->CurrentState(), "Moving");
  EXPECT_EQ(b->CurrentState(), "Idle");
  // "Go" affects only the first copy: 0.25 s of a 0.5 s move from 0 to 2 puts it at 1, while the
  // second has only advanced to its next idle picture.
  EXPECT_FLOAT_EQ(first->position.x, 1.0f);
  EXPECT_FLOAT_EQ(second->position.x, 0.0f);
  EXPECT_EQ(second->GetComponent<Sprite>()->sprite, "Test/idle_2");
  EXPECT_EQ(templ->GetComponent<Animator>()->CurrentState(), "") << "the template itself never plays";
}

TEST_F(AnimatorFiles, CacheLoadsEachNameOnce) {
  Write("blob", kMachine);
  Resources resources(root_);
  AnimatorDefinitionCache cache;
  auto one = cache.Get(resources, "blob");
  // With the file gone, the second Get can succeed only from the cache.
  std::filesystem::remove(root_ / "anims" / "blob.json");
  auto two = cache.Get(resources, "blob");
  EXPECT_EQ(one, two);
  EXPECT_THROW(cache.Get(resources, "other"), AnimatorError);
  // The failed load of "other" leaves no entry behind.
  EXPECT_EQ(cache.Size(), 1u);
}

// Every definition the game ships loads and has each trigger the game fires on it.
TEST(AnimatorAssets, ShippedDefinitionsLoadWithTheGamesTriggers) {
  // An empty trigger list means that the definition only has to load.
  struct Case {
    const char* name;
    std::vector<std::string> triggers;
  };
  const std::vector<Case> cases = {
      {"booster_effect", {"Play", "Normal"}},
      {"money_effect", {}},
      {"gem_effect", {}},
      {"miss_effect", {}},
      {"streamer", {"ClickerDown", "ClickerUp", "AvoidFail", "AvoidSuccess"}},
      {"plate", {"Normal", "NewPlate"}},
      {"attacker", {"AvoidFail", "Normal"}},
      {"employee", {"Normal", "Disabled", "Avoid"}},
  };
  Resources resources(STALL_ASSET_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const AnimatorDefinition> def;
    // This must stop the test on failure, because def is dereferenced right after it.
    ASSERT_NO_THROW(def = AnimatorDefinition::Load(resources, c.name));
    for (const auto& trigger : c.triggers) EXPECT_GE(def->FindTrigger(trigger), 0) << trigger;
  }
  std::size_t files = 0;
  // Walks the whole directory, so a definition that is missing from the list above is still loaded
  // once. The count at the end guards against a directory with too few files.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STALL_ASSET_DIR) / "anims")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(AnimatorDefinition::Load(resources, entry.path().stem().string()));
  }
  EXPECT_GE(files, cases.size());
}

// The floating effects end in a state whose exit can remove them, and reach it by themselves.
TEST(AnimatorAssets, FloatingEffectsLeaveTheirEndStateByThemselves) {
  Resources resources(STALL_ASSET_DIR);
  for (const char* name : {"money_effect", "gem_effect", "miss_effect"}) {
    SCOPED_TRACE(name);
    testing::TestEngine t;
    Animated a;
    a.node = t.root().CreateChild("effect");
    a.animator = a.node->AddComponent<Animator>();
    a.animator->onStateExit.Add(Delegate<const std::string&>::Bind<&Animated::HandleExit>(&a));
    a.animator->SetDefinition(AnimatorDefinition::Load(resources, name));
    for (int i = 0; i < 100; ++i) t.Frame(0.02f);
    EXPECT_EQ(a.exits, (std::vector<std::string>{"Float", "End"}));
  }
}

}  // namespace
}  // namespace stall
