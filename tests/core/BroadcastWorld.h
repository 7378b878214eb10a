// A test world for broadcasts on the last stage: the real SQLite store on a temporary file, the
// small tables under tests/fixtures/mukbang (three guests of buff 150, 120 and 200; point bands
// 1-3 -> 7, 4-6 -> 5, 10+ -> 40, 12+ -> 99; two clicks a plate), and a GameController wired to
// the real broadcast screen, invite window, message windows and heads-up gauge, built in code.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/Animator.h"
#include "engine/AnimatorDefinition.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "play/MukbangController.h"
#include "core/SoundPlayer.h"
#include "save/GameDB.h"
#include "support/TestEngine.h"
#include "ui/GameUIController.h"
#include "features/broadcast/InviteWindow.h"
#include "engine/widgets/MessageWindow.h"

namespace stall::testing {

// Builds a last-stage game in code and drives broadcasts through it: frames move time on, direct
// calls stand in for buttons, and labels, nodes and the save store can be read back. The
// constructor fills the temporary store, lets the test's prepare function change it, builds the
// node tree, then initialises and starts the controller. That order matters, because the
// controller starts from the saved values and the pointers Build has wired. The engine's tables
// come from the fixture folder, while animator definitions come from the real asset folder.
inline std::string MukbangFixtureRoot() { return (std::filesystem::path(STALL_TEST_FIXTURES) / "mukbang").string(); }

class BroadcastWorld {
 public:
  // prepare writes the save store before the game scene starts (stage 6 and 10 tickets by default);
  // uptime: seconds on the frame clock before the scene loads.
  explicit BroadcastWorld(const std::function<void(GameDB&)>& prepare = {}, float uptime = 0.0f)
      : engine_({}, MukbangFixtureRoot(), uptime), assets_(STALL_ASSET_DIR) {
    SoundPlayer::Init();
    GameDB& db = save_.db();
    db.SaveCurrStageId(6);
    db.SaveTicketCount(10);
    db.SaveMoneyCount(100000);
    db.SaveIsCharScriptDone("st06_start", true);
    // Runs after the defaults so that its writes win: a test that saves 2 tickets replaces the 10
    // above and still starts on stage 6.
    if (prepare) prepare(db);
    Build();
    gc->InitGame();
    gc->StartGame();
  }
  // The destructor body runs before the members are destroyed, so this call is made while the
  // engine and its sound players still exist.
  ~BroadcastWorld() { SoundPlayer::Init(); }

  // Frames of half a second: the countdown's and the cool time's seconds fall on frame boundaries.
  void Seconds(float seconds) {
    // Rounds up to whole frames: 17.5 gives 35 frames, 0.3 would give one. Steps of 0.5 are exact
    // in binary, so t does not drift even over 240 frames.
    for (float t = 0.0f; t < seconds; t += 0.5f) engine_.Frame(0.5f);
  }
  // Presses (and releases) that reach the broadcast screen as the clicker would send them.
  void Clicks(int count, bool isAuto = false) {
    for (int i = 0; i < count; ++i) {
      gc->OnFingerClickerDown(isAuto);
      gc->OnFingerClickerUp(isAuto);
    }
  }
  // From tapping to eating: the on-air button (the cool time must be over) and the start button.
  void StartBroadcast() {
    // The first call pays the ticket and shows the start button; the second begins the countdown.
    // During a cool time the first would open the hot question instead.
    gc->OnOnAirButtonClick();
    mukbang->OnMukbangStartButtonClick();
  }

  GameDB& db() { return save_.db(); }
  Engine& engine() { return engine_.engine(); }
  Node& root() { return engine_.root(); }
  // A null label yields a visible marker, so a missing label fails a text comparison with a
  // readable message instead of crashing the test.
  std::string Text(const Label* label) const { return label ? label->Text() : std::string("<no label>"); }
  // A null node counts as not shown, so a false result alone does not prove that the node was
  // wired.
  bool Shown(const Node* node) const { return node && node->IsActiveInHierarchy(); }
  // Null when the timer holds no such schedule. Tests call this afresh at each check, since
  // preparing a broadcast removes the schedule and leaving one adds a new one.
  const GameTimer::Schedule* CoolTime() const { return gc->mukbangTimer->FindSchedule("on_air_cooltime"); }

  // These pointers own nothing: Build sets them to components on nodes under root(), which live no
  // longer than engine_.
  GameController* gc = nullptr;
  MukbangController* mukbang = nullptr;
  InviteWindow* invite = nullptr;
  MessageWindow* error = nullptr;
  MessageWindow* ok = nullptr;
  GameUIController* hud = nullptr;
  // SoundAt hands its address to the audio sources. It is declared ahead of engine_, so it is
  // destroyed after it and the sources never outlive their output.
  NullAudioOutput audio;

 private:
  template <class T>
  T* Add(Node& parent, const std::string& name, bool active = true) {
    Node* node = parent.CreateChild(name);
    // Set before the component is added, so a component on a hidden node joins a node that is
    // already inactive.
    node->SetActive(active);
    return node->AddComponent<T>();
  }
  Label* LabelAt(Node& parent, const std::string& name) { return Add<Label>(parent, name); }
  MessageWindow* AddMessageWindow(const std::string& name) {
    auto* window = Add<MessageWindow>(root(), name);
    // The component's own node stays active and only this child is hidden, so opening and closing
    // concerns the child and the label beneath it.
    window->window = window->GetNode()->CreateChild("Window");
    window->window->Hide();
    window->messageLabel = LabelAt(*window->window, "Message");
    return window;
  }
  Animator* AnimatorAt(Node& parent, const std::string& name, const char* definition, bool active = true) {
    auto* animator = Add<Animator>(parent, name, active);
    animator->GetNode()->size = {1.5f, 1.5f};
    animator->SetDefinition(AnimatorDefinition::Load(assets_, definition));
    return animator;
  }
  SoundPlayer* SoundAt(Node& parent, const std::string& name) {
    auto* source = Add<AudioSource>(parent, name);
    source->SetOutput(&audio);
    // Ten zero samples are enough for a clip, so no sound file has to be loaded.
    source->SetClip(std::make_shared<const AudioClip>(name, 100, std::vector<float>(10)));
    auto* player = source->GetNode()->AddComponent<SoundPlayer>();
    player->audioSource = source;
    return player;
  }

  void Build() {
    Node& game = root();
    gc = Add<GameController>(game, "GameController");
    gc->gameTimer = Add<GameTimer>(*gc->GetNode(), "GameTimer");
    gc->boosterTimer = Add<GameTimer>(*gc->GetNode(), "BoosterTimer");
    gc->mukbangTimer = Add<GameTimer>(*gc->GetNode(), "MukbangTimer");
    // The test's pointer and the controller's field name the same window, so a message raised by
    // the game is read directly through error or ok.
    error = gc->errorMessageWindow = AddMessageWindow("ErrorMessageWindow");
    ok = gc->okMessageWindow = AddMessageWindow("OkMessageWindow");

    hud = gc->gameUIController = Add<GameUIController>(game, "HUD");
    hud->ticketLabel = LabelAt(*hud->GetNode(), "Tickets");
    hud->onAirButton = hud->GetNode()->CreateChild("OnAirButton");
    hud->onAirSlider = Add<Slider>(*hud->onAirButton, "Slider");

    mukbang = gc->mukbangController = Add<MukbangController>(game, "Mukbang");
    Node& m = *mukbang->GetNode();
    // One node shared by two screens: it hangs under the heads-up display, yet the broadcast
    // screen can hide it during a broadcast and show it again.
    mukbang->onAirButton = hud->onAirButton;
    mukbang->sceneryRoot = m.CreateChild("Scenery");
    Node& scenery = *mukbang->sceneryRoot;
    mukbang->parkAnimator = AnimatorAt(scenery, "Streamer", "broadcast_streamer");
    mukbang->plateAnimator = AnimatorAt(scenery, "Plate", "broadcast_plate");
    Node* plates = scenery.CreateChild("Plates");
    plates->position = {-5.0f, -3.0f, 0.0f};
    mukbang->emptyPlate = plates->CreateChild("EmptyPlate");
    mukbang->emptyPlate->position = {0.5f, 0.25f, 0.0f};
    mukbang->emptyPlate->size = {2.0f, 1.5f};
    Node* guests = scenery.CreateChild("Guests");
    // One hidden character for each of the fixture's three guests.
    for (const char* name : {"Guest01", "Guest02", "Guest03"}) {
      mukbang->guestCharacters.push_back(AnimatorAt(*guests, name, "broadcast_guest", false)->GetNode());
    }
    mukbang->backButton = m.CreateChild("BackButton");
    mukbang->inviteButton = m.CreateChild("InviteButton");
    mukbang->startButton = m.CreateChild("StartButton");
    mukbang->countdownUI = m.CreateChild("Countdown");
    mukbang->countdownLabel = LabelAt(*mukbang->countdownUI, "Label");
    mukbang->plateLabel = LabelAt(*mukbang->countdownUI, "PlateLabel");
    mukbang->guestScriptLabel = LabelAt(*mukbang->countdownUI, "GuestLine");
    mukbang->resultWindow = m.CreateChild("ResultWindow");
    mukbang->resultPlateLabel = LabelAt(*mukbang->resultWindow, "PlateLine");
    mukbang->resultSubAddLabel = LabelAt(*mukbang->resultWindow, "SubAddLine");
    mukbang->resultSubCurrLabel = LabelAt(*mukbang->resultWindow, "SubCurrLine");
    mukbang->resultBuffLabel = LabelAt(*mukbang->resultWindow, "BuffLine");
    mukbang->clickSoundPlayer = SoundAt(m, "Click");
    mukbang->timeroverSoundPlayer = SoundAt(m, "TimeOver");

    invite = Add<InviteWindow>(game, "InviteWindow");
    gc->inviteWindow = invite;
    invite->window = invite->GetNode()->CreateChild("Window");
  }

  // Declaration order is construction order: the store is open before the engine exists, and on
  // the way out the engine goes first, while GameDB is still bound to a store.
  TempSaveFile save_;
  TestEngine engine_;
  Resources assets_;
};

}  // namespace stall::testing
