// A game scene built in code for the attack tests: a GameController on an attack stage (1 won a
// tap, no gems), the game timer, the attack-avoid controller with three buttons, three warning
// lights, a touch effect per button and a counted warning sound, and the stage's characters
// (streamer, attacker, employee) from the shipped animators. Frames are 0.02 s: one fixed step each.
#pragma once

#include <memory>
#include <string>

#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "play/AttackerAvoidController.h"
#include "play/AttackerCharacterController.h"
#include "play/AvoidButton.h"
#include "play/EmployCharacterController.h"
#include "play/GameActionController.h"
#include "play/ParkCharacterController.h"
#include "core/SoundPlayer.h"
#include "save/GameDB.h"
#include "support/TestEngine.h"

namespace stall::testing {

// Construction has two phases: Build makes the nodes and links them while t_ is being constructed,
// then the constructor body fills in the stage data and calls the Init methods. Tests then step
// frames and read the public pointers directly.
class AttackTestScene {
 public:
  static constexpr int kButtons = 3;
  static constexpr int kLights = 3;

  // stage: 1 to 6; guardTime: the countdown; buttons: the stage's avoid button count.
  AttackTestScene(std::int32_t stage, std::int32_t guardTime, std::int32_t buttons, bool autoAvoid = false)
      : t_([this](Scene& scene) { Build(scene); }) {
    // Build has already run by now, so gc, avoid and the other pointers are set.
    GameDB::GetInstance().UseStore(&store_);
    gc->gameDB = &GameDB::GetInstance();
    gc->stageId = stage;
    gc->stageInfo.clickCost = 1;
    gc->stageInfo.guardTime = guardTime;
    gc->stageInfo.avoidButtonCount = buttons;
    auto level = std::make_shared<PlayerLevelInfo>();
    level->buff = 100;
    gc->playerLevelInfos = {level};
    gc->gemLevelInfos = {std::make_shared<GemLevelInfo>()};
    gc->isAutoAvoidMode = autoAvoid;
    gc->isAutoClickEnabled = true;
    gc->gameTimer = gameTimer;
    gc->attackAvoidController = avoid;
    gc->gameActionController = actions;
    // The Init calls come last because both receive gc, which by then holds its stage data, timer
    // and controllers.
    actions->Init(gc, stage);
    avoid->Init(gc);
  }
  // Runs before any member is destroyed, so the global GameDB lets go of store_ while it still
  // exists.
  ~AttackTestScene() { GameDB::GetInstance().UseStore(nullptr); }

  TestEngine& t() { return t_; }
  double Now() { return t_.engine().Clock().time; }
  void Frames(int n) {
    // Fifty frames make one second of game time.
    for (int i = 0; i < n; ++i) t_.Frame(0.02f);
  }
  // Frames until the next attack has come (the judge then runs).
  // Returns the number of frames it took.
  int RunUntilAttack() {
    // The attack is noticed by a change in its start time, so a call made during one attack waits
    // for the next. The loop gives up after 100000 frames, which is 2000 seconds at 0.02 s each; a
    // result of 100000 can therefore mean that no attack came.
    const double previous = avoid->avoidStartedTime;
    int frames = 0;
    while (avoid->avoidStartedTime == previous && frames < 100000) {
      t_.Frame(0.02f);
      ++frames;
    }
    return frames;
  }
  // A finger press and release on avoid button k (from 1), as the interface delivers them.
  void Press(int k) {
    // k must be from 1 to kButtons, as the index is not checked. The events go straight to the
    // button, with no hit test by position and no frame between press and release.
    Button* button = avoid->avoidButtons[static_cast<std::size_t>(k - 1)]->button;
    button->PointerDown();
    button->PointerUp();
  }
  // One counted tap on the stall; returns what it earned.
  std::int64_t TapEarns() {
    // Taking the difference keeps money earned earlier out of the result, and no frame runs in
    // between to add any.
    const std::int64_t before = gc->moneyCount;
    gc->OnFingerClickerDown(false);
    gc->OnFingerClickerUp(false);
    return gc->moneyCount - before;
  }
  // Looks at the label and at the first button and light only; the other buttons and lights do not
  // affect the answer.
  bool ControlsShown() const {
    return avoid->avoidButtons[0]->GetNode()->IsActiveInHierarchy() && label->GetNode()->IsActiveInHierarchy() &&
           avoid->timerLightAnimators[0]->GetNode()->IsActiveInHierarchy();
  }
  std::string StreamerState() const { return actions->parkCharacterController->parkCharacterAnimator->CurrentState(); }
  bool AttackerShown() const {
    // The attacker pointer may be null, which counts as not shown.
    Node* attacker = actions->attackerCharacterController->attackerCharacter;
    return attacker && attacker->IsActiveInHierarchy();
  }

  // These pointers are not owned here: the scene inside t_ owns the objects. They must stay
  // declared above t_, because their nullptr initializers would otherwise run after Build and wipe
  // what it stored.
  GameController* gc = nullptr;
  GameTimer* gameTimer = nullptr;
  AttackerAvoidController* avoid = nullptr;
  GameActionController* actions = nullptr;
  Label* label = nullptr;
  // The audio source keeps the address of this output, so it is declared before t_ and outlives
  // the engine.
  NullAudioOutput output;

 private:
  // The node belongs to parent and starts hidden, so a template is not itself visible on the
  // stage.
  static Node* SpriteTemplate(Node& parent, const std::string& name, const std::string& definition) {
    Node* node = parent.CreateChild(name);
    node->size = {3.0f, 4.0f};
    node->AddComponent<Sprite>();
    node->AddComponent<Animator>(definition);
    node->Hide();
    return node;
  }

  // Called from the constructor of t_, so it must work through the scene it is given and not use
  // t_ or t().
  void Build(Scene& scene) {
    Node& root = scene.Root();
    gc = root.CreateChild("GameController")->AddComponent<GameController>();
    gameTimer = root.CreateChild("GameTimer")->AddComponent<GameTimer>();

    Node* stage = root.CreateChild("Stage");
    actions = stage->AddComponent<GameActionController>();
    Node* park = stage->CreateChild("Park");
    actions->parkCharacterController = park->AddComponent<ParkCharacterController>();
    for (int s = 1; s <= 6; ++s) {
      const std::string id = (s < 10 ? "0" : "") + std::to_string(s);
      // Templates are added in stage order, so index s - 1 holds stage s: for s = 3, index 2 gets
      // Streamer03 with the animator streamer_st03.
      actions->parkCharacterController->stageParkCharacterTemplates.push_back(
          SpriteTemplate(*park, "Streamer" + id, "streamer_st" + id));
    }
    Node* attacker = stage->CreateChild("Attacker");
    actions->attackerCharacterController = attacker->AddComponent<AttackerCharacterController>();
    actions->attackerCharacterController->attackerCharacterTemplate = SpriteTemplate(*attacker, "Template", "attack_character");
    Node* employ = stage->CreateChild("Employ");
    actions->employCharacterController = employ->AddComponent<EmployCharacterController>();
    // Employees cover stages 1 to 5, while the streamers above cover 1 to 6.
    for (int s = 1; s <= 5; ++s) {
      const std::string id = "0" + std::to_string(s);
      Node* employee = SpriteTemplate(*employ, "Employee" + id, "employee_st" + id);
      // Using the controller's own constant keeps this child's name in step with it.
      employee->CreateChild(EmployCharacterController::EMPTY_BALLOON_NAME);
      actions->employCharacterController->employTemplates.push_back(employee);
    }
    Node* miss = stage->CreateChild("MissFly");
    miss->Hide();
    actions->missFlyTemplate = miss;

    Node* avoidNode = root.CreateChild("AttackAvoid");
    avoid = avoidNode->AddComponent<AttackerAvoidController>();
    avoid->gameTimer = gameTimer;
    Node* ui = root.CreateChild("AvoidControls");
    ui->SetUI(true);
    label = ui->CreateChild("Timer")->AddComponent<Label>();
    avoid->timerLabel = label;
    for (int i = 1; i <= kLights; ++i) {
      Node* light = ui->CreateChild("Light" + std::to_string(i));
      light->AddComponent<Image>();
      avoid->timerLightAnimators.push_back(light->AddComponent<Animator>("warning_light"));
    }
    // All three buttons are built whatever count the constructor was given; that count only goes
    // into stageInfo. Press relies on the order here, with id i stored at index i - 1, and
    // avoidButtonEffs follows the same order.
    for (int i = 1; i <= kButtons; ++i) {
      Node* node = ui->CreateChild("Button" + std::to_string(i));
      node->size = {200.0f, 200.0f};
      // The x positions come out as -300, 0 and 300, so buttons 200 wide leave gaps of 100.
      node->position = {-300.0f + 300.0f * static_cast<float>(i - 1), -340.0f, 0.0f};
      node->AddComponent<Image>();
      node->AddComponent<Button>();
      auto* button = node->AddComponent<AvoidButton>();
      button->avoidButtonId = i;
      avoid->avoidButtons.push_back(button);
      Node* eff = node->CreateChild("TouchEff");
      eff->Hide();
      avoid->avoidButtonEffs.push_back(eff);
    }
    // The on and off lists are filled together, so one index gives both pictures of a stage: index
    // 1 holds the paths ending in st02_on and st02_off.
    for (int s = 1; s <= 5; ++s) {
      avoid->stAvoidButtonImages.push_back("Avoid/avoid_button_st0" + std::to_string(s) + "_on");
      avoid->stAvoidOffButtonImages.push_back("Avoid/avoid_button_st0" + std::to_string(s) + "_off");
    }
    Node* sound = avoidNode->CreateChild("WarningSound");
    auto* source = sound->AddComponent<AudioSource>();
    source->SetOutput(&output);
    // The clip is 80 zero samples made in memory, so it is silent and needs no sound file.
    source->SetClip(std::make_shared<AudioClip>("avoid_warning", 8000, std::vector<float>(80, 0.0f)));
    avoid->avoidButtonSoundPlayer = sound->AddComponent<SoundPlayer>();
    avoid->avoidButtonSoundPlayer->audioSource = source;
  }

  // Declared before t_ so that the store is destroyed after the engine.
  MemoryStore store_;
  TestEngine t_;
};

}  // namespace stall::testing
