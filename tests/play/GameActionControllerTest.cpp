// The stage's tap feedback: floating labels copied from the stage's template, the streamer's
// tap triggers, and the click and buy sounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/AnimatorDefinition.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/widgets/Label.h"
#include "play/GameActionController.h"
#include "play/ParkCharacterController.h"
#include "core/SoundPlayer.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

// Builds a small stage with hidden label templates, a streamer and two sounds, then checks what
// the tap feedback shows, triggers and plays. The constructor's callback makes the nodes and wires
// them into one GameActionController, and a test calls Init with a stage number before it plays
// anything. Results are read back from three places: the nodes under Effects, the streamer's
// animator state and the play count of the output both sounds share.
class GameActionControllerTest : public ::testing::Test {
 protected:
  GameActionControllerTest()
      : t([this](Scene& scene) {
          Node& root = scene.Root();
          actions = root.CreateChild("Actions")->AddComponent<GameActionController>();
          Node* effects = root.CreateChild("Effects");
          // Stage numbers start at 1 and list indexes at 0: stage 2 uses entry 1, and stage 3
          // finds no entry.
          for (int stage = 1; stage <= 2; ++stage) actions->clickerMoneyFlyTemplates.push_back(Template(*effects, stage));
          actions->clickerGemFlyTemplate = Template(*effects, 9);
          // The streamer comes from its stage's template; both stages share one here.
          Node* park = root.CreateChild("Park");
          actions->parkCharacterController = park->AddComponent<ParkCharacterController>();
          Node* streamerTemplate = park->CreateChild("Template");
          streamerTemplate->Hide();
          // All three states loop and the transitions need a trigger, so the state a test reads
          // tells which trigger came last.
          streamerTemplate->CreateChild("Body")->AddComponent<Animator>()->SetDefinition(
              AnimatorDefinition::Parse(nlohmann::json::parse(R"({
            "entry": "Normal",
            "states": {"Normal": {"duration": 1, "loop": true}, "Down": {"duration": 1, "loop": true},
                       "Up": {"duration": 1, "loop": true}},
            "transitions": [{"from": "any", "trigger": "ClickerDown", "to": "Down"},
                            {"from": "any", "trigger": "ClickerUp", "to": "Up"}]})"),
                                        "Park", "test"));
          actions->parkCharacterController->stageParkCharacterTemplates = {streamerTemplate, streamerTemplate};
          actions->fingerClickerDownSoundPlayer = Sound(root, "ClickSound");
          actions->buySoundPlayer = Sound(root, "BuySound");
        }) {}

  // An inactive template: a node with a label below it, as the layout makes them.
  Node* Template(Node& parent, int id) {
    Node* node = parent.CreateChild("Fly" + std::to_string(id));
    node->CreateChild("Text")->AddComponent<Label>()->SetText("template " + std::to_string(id));
    node->Hide();
    return node;
  }
  SoundPlayer* Sound(Node& root, const std::string& name) {
    Node* node = root.CreateChild(name);
    auto* source = node->AddComponent<AudioSource>();
    source->SetOutput(&output);
    // The clip is 800 zero samples, since these tests count plays and do not listen to the mix.
    source->SetClip(std::make_shared<AudioClip>(name, 8000, std::vector<float>(800, 0.0f)));
    auto* player = node->AddComponent<SoundPlayer>();
    player->audioSource = source;
    return player;
  }
  // The active copies under the effects node.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    Node* effects = t.root().Find("Effects");
    // Walks the direct children in child order and skips inactive ones, so the hidden templates
    // stay out of the list.
    for (std::size_t i = 0; i < effects->ChildCount(); ++i) {
      Node* child = effects->Child(i);
      if (child->IsActiveSelf()) texts.push_back(child->GetComponentInChildren<Label>()->Text());
    }
    return texts;
  }

  // Declared before the engine and so destroyed after it: the audio sources in the scene are given
  // its address.
  NullAudioOutput output;
  // The scene callback fills this while t is being constructed. It must stay above t, or its own
  // nullptr initializer would run later and wipe the pointer.
  GameActionController* actions = nullptr;
  Animator* streamer() { return actions->parkCharacterController->parkCharacterAnimator; }
  TestEngine t;
};

TEST_F(GameActionControllerTest, FlyLabelsAreCopiesOfTheStagesTemplate) {
  actions->Init(nullptr, 2);
  EXPECT_EQ(actions->clickerMoneyFlyTemplate, actions->clickerMoneyFlyTemplates[1]);
  actions->PlayClickerMoneyFly(1234567);
  actions->PlayClickerGemFly(7);
  actions->PlayClickerMoneyFly(5);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"+ 1,234,567", "+ 7"}))
      << "money right after money waits for the next label";
  // 16 frames of 0.02 s make 0.32 s, long enough for another money label. The 5 held back is then
  // added to the new 1 and shown as 6, while the two older labels are still up.
  for (int i = 0; i < 16; ++i) t.Frame(0.02f);
  actions->PlayClickerMoneyFly(1);
  EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"+ 1,234,567", "+ 7", "+ 6"})) << "a booster's taps, one label";
  // The templates themselves stay hidden and untouched.
  EXPECT_FALSE(actions->clickerMoneyFlyTemplates[1]->IsActiveSelf());
  EXPECT_EQ(actions->clickerMoneyFlyTemplates[1]->GetComponentInChildren<Label>()->Text(), "template 2");
}

TEST_F(GameActionControllerTest, AStageWithoutAMoneyTemplateIsNamed) {
  try {
    actions->Init(nullptr, 3);
    // FAIL returns from the test, so the checks after the catch run only once Init has thrown. An
    // exception of another type is not caught here and fails the test.
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("stage 3"), std::string::npos) << e.what();
  }
  // Nothing to copy then: no label, no crash.
  actions->PlayClickerMoneyFly(10);
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(GameActionControllerTest, TapTriggersTheStreamerAndOnlyFingerPressesClick) {
  actions->Init(nullptr, 1);
  t.Frame();
  actions->PlayClickerDown(true);
  t.Frame();
  EXPECT_EQ(streamer()->CurrentState(), "Down");
  EXPECT_EQ(output.PlayCount(), 0u) << "an automatic press makes no click sound";
  actions->PlayClickerUp();
  t.Frame();
  EXPECT_EQ(streamer()->CurrentState(), "Up");
  // No frame runs between this call and the count, so the click has to reach the output within the
  // call itself.
  actions->PlayClickerDown(false);
  EXPECT_EQ(output.PlayCount(), 1u);
  actions->PlayBuy();
  // The count is a running total over both players: one click and one buy.
  EXPECT_EQ(output.PlayCount(), 2u);
}

}  // namespace
}  // namespace stall::testing
