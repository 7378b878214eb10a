// Reduced motion on the real game scene's node tree: a floating "miss" rises and a tap bounces the
// streamer with it off; with it on the miss fades where it appeared and the streamer keeps its size,
// the rain only fades, and the switch follows the device until the player chooses, then the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "core/PlayerOptions.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Sprite.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/HeadlessRenderer.h"
#include "play/GameActionController.h"
#include "play/ParkCharacterController.h"
#include "presentation/RainDropController.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall {
namespace {

// Runs the real scenes on a headless engine and compares movement with reduced motion off and on.
// A test puts the switch into the store or the device, calls StartStage to go through the title
// into the stage, then advances frames and reads node positions, scales and colours. The switch
// has to be set before StartStage, because it is picked up while the stage loads. GameDB is shared
// by the whole process, so it is pointed at this fixture's store and released again afterwards.
class ReducedMotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDB::GetInstance().UseStore(&store_);
    store_.SetBool("is_char_script_done_st01_start", true);
    store_.SetBool("is_short_cut_done_start", true);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
  }
  // The store dies with the fixture but the GameDB instance does not, so its pointer is cleared
  // here.
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Tick(1.0f / 60.0f);
  }
  void Invoke(const std::string& action) { engine_.CurrentScene()->Actions().Invoke(action); }
  // Returns a reference, so a missing node cannot be passed back as null; the exception fails the
  // test and names the path.
  Node& Find(const std::string& path) {
    Node* node = engine_.CurrentScene()->Root().Find(path);
    if (!node) throw std::runtime_error("no node " + path);
    return *node;
  }

  // Each call loads the title again and enters a new stage, so nodes have to be looked up anew
  // after it. It returns void because ASSERT macros need that.
  void StartStage() {
    engine_.LoadScene("StartScene");
    Frames(3);
    Invoke("startSceneController.OnStartButtonClick");
    Frames(20);
    ASSERT_NE(GameController::GetInstance(), nullptr) << engine_.LastError();
  }

  // The newest shown miss below Stage/Effects.
  Node* NewestMiss() {
    Node& effects = Find("Stage/Effects");
    Node* newest = nullptr;
    for (std::size_t i = 0; i < effects.ChildCount(); ++i) {
      Node* child = effects.Child(i);
      // The last match wins, which makes it the newest as long as copies are appended. Hidden
      // nodes of the same name are skipped.
      if (child->Name() == "MissFly" && child->IsActiveSelf()) newest = child;
    }
    return newest;
  }

  Resources resources_{STALL_ASSET_DIR};
  MemoryStore store_;
  LocalAdvertService adverts_;
  NullAudioOutput audio_;
  HeadlessRenderer renderer_;
  RecordingDevice device_;
  ComponentRegistry registry_;
  // The engine is given the addresses of the members above, so it is declared after them and
  // destroyed before them.
  Engine engine_{EngineServices{&resources_, &renderer_, &audio_, &store_, &adverts_, &device_}, 1};
  HeadlessDriver driver_{engine_, 60};
};

TEST_F(ReducedMotionTest, TheFloatingMissRisesOrFadesInPlace) {
  struct Case {
    bool reduced;
    bool rises;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.reduced ? "reduced" : "full motion");
    store_.SetBool(PlayerOptions::DBKEY_IS_REDUCED_MOTION, c.reduced);
    StartStage();
    ASSERT_EQ(engine_.ReducedMotion(), c.reduced) << "the option window takes the switch from the save";
    Invoke("gameActionController.PlayMissFly");
    Node* miss = NewestMiss();
    ASSERT_NE(miss, nullptr);
    const float startY = miss->position.y;
    // Half a second at 60 frames a second. The check that follows makes sure the height is read
    // from the same miss while it is still shown.
    Frames(30);
    ASSERT_EQ(NewestMiss(), miss);
    const float risen = miss->position.y - startY;
    if (c.rises) {
      EXPECT_GT(risen, 0.3f);
    } else {
      EXPECT_FLOAT_EQ(risen, 0.0f);
    }
    // 42 frames in all, 0.7 s after the miss appeared.
    Frames(12);  // into its fade
    ASSERT_EQ(NewestMiss(), miss);
    const Sprite* sprite = miss->GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_LT(sprite->color.a, 1.0f) << "it fades either way";
    // After 72 frames, 1.2 s, no shown miss may be left. The old pointer is not used past this
    // point.
    Frames(30);
    EXPECT_EQ(NewestMiss(), nullptr) << "and is gone";
  }
}

TEST_F(ReducedMotionTest, ATapBouncesTheStreamerOnlyWithFullMotion) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full motion");
    store_.SetBool(PlayerOptions::DBKEY_IS_REDUCED_MOTION, reduced);
    StartStage();
    Animator* animator = GameController::GetInstance()->gameActionController->parkCharacterController->parkCharacterAnimator;
    ASSERT_NE(animator, nullptr);
    Node& streamer = *animator->GetNode();
    // Both rest values are copies taken before the press, so later changes to the node do not
    // alter them.
    const Vec3 restScale = streamer.scale;
    const Vec3 restPlace = streamer.position;
    driver_.Down(driver_.ScreenCenter());
    Frames(2);
    // A change in either scale or position counts as a bounce, so reduced motion has to leave both
    // exactly as they were.
    const bool moved = streamer.scale.x != restScale.x || streamer.scale.y != restScale.y ||
                       streamer.position.x != restPlace.x || streamer.position.y != restPlace.y;
    EXPECT_EQ(moved, !reduced);
    // The driver is shared by both rounds, so the finger is lifted before the next stage loads.
    driver_.Up(driver_.ScreenCenter());
    Frames(20);
  }
}

TEST_F(ReducedMotionTest, RainDropsOnlyFadeAndKeepTheirSize) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "full motion");
    store_.SetBool(PlayerOptions::DBKEY_IS_REDUCED_MOTION, reduced);
    StartStage();
    Node& rain = Find("Scenery/Templates/Front02/Rain");
    // The copy hangs from the scene's root, so being shown does not depend on the nodes above the
    // template.
    Node& copy = *Instantiate(rain, &engine_.CurrentScene()->Root());
    copy.Show();
    float largest = 0.0f;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      // Keeps the largest width over all drops and 120 frames, two seconds.
      for (std::size_t d = 0; d < copy.ChildCount(); ++d) largest = std::max(largest, copy.Child(d)->scale.x);
    }
    if (reduced) {
      // Starting from 0, a result of exactly 1 also proves that there were drops to measure.
      EXPECT_FLOAT_EQ(largest, 1.0f);
    } else {
      EXPECT_GT(largest, 1.2f);
    }
  }
}

TEST_F(ReducedMotionTest, TheDevicesPreferenceHoldsUntilThePlayerChooses) {
  device_.prefersReducedMotion = true;
  StartStage();
  EXPECT_TRUE(engine_.ReducedMotion()) << "nothing chosen: the device's preference";
  EXPECT_FALSE(store_.Has(PlayerOptions::DBKEY_IS_REDUCED_MOTION)) << "following it saves nothing";
  // The button flips the value in force, here true from the device, and saves the result. A saved
  // false differs from a missing key, hence the separate Has and GetBool checks.
  Invoke("optionWindow.OnMotionButtonClick");
  EXPECT_FALSE(engine_.ReducedMotion());
  ASSERT_TRUE(store_.Has(PlayerOptions::DBKEY_IS_REDUCED_MOTION));
  EXPECT_FALSE(store_.GetBool(PlayerOptions::DBKEY_IS_REDUCED_MOTION));
  // The device still asks for reduced motion, so a false after this second load can only come from
  // the save.
  StartStage();
  EXPECT_FALSE(engine_.ReducedMotion()) << "the player's choice outlasts the device's preference";
}

}  // namespace
}  // namespace stall
