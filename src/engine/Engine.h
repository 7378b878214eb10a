// The frame function and the services a backend hands in. The driver (desktop loop, browser
// animation frame, simulator script) owns the loop and calls Tick once per displayed frame:
// input -> fixed steps -> updates -> routines -> late updates (game timers) -> destroys and
// scene switch -> draw -> one step of idle work.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/AnimatorDefinitionCache.h"
#include "engine/Device.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace stall {

class AudioClip;
class AudioOutput;
class AdvertService;
class KeyValueStore;
class Renderer;

struct EngineServices {
  Resources* resources = nullptr;
  Renderer* renderer = nullptr;  // null: nothing is drawn
  AudioOutput* audio = nullptr;
  KeyValueStore* store = nullptr;
  AdvertService* adverts = nullptr;
  Device* device = nullptr;
};

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(EngineServices services, std::uint64_t seed = 1);
  ~Engine();

  // Builders fill a new scene's tree; registered once per program.
  void RegisterScene(std::string name, SceneBuilder builder);
  // Switches scene at the end of the current frame (or at the next Tick when none is loaded).
  // When it replaces a scene, the old picture stays on screen through the frame that builds the
  // new one and the new one's first frame (its components' Start), so each of those frames
  // carries one of the two jobs and none shows a scene half made.
  // An unknown name throws std::runtime_error listing the registered ones.
  void LoadScene(const std::string& name);
  Scene* CurrentScene() const { return scene_.get(); }
  bool IsSceneSwitchPending() const { return !pendingScene_.empty(); }

  // Work that makes a later scene start cheaper (reading and parsing its files): one step runs
  // after each drawn frame while a scene is up and no switch is pending, so a frame carries at
  // most one. A step may queue more; one that throws is logged as a warning and dropped, and the
  // work it skipped is then done by whoever needs it. It must never change the game's state.
  void QueueIdleStep(std::function<void()> step);
  std::size_t IdleStepsLeft() const { return idleSteps_.size(); }

  // One displayed frame of the given duration in seconds.
  void Tick(float frameDelta);

  const FrameClock& Clock() const { return clock_; }
  Input& GetInput() { return input_; }
  Random& GetRandom() { return random_; }
  const Resources& GetResources() const { return *services_.resources; }
  AudioOutput* Audio() const { return services_.audio; }
  KeyValueStore* Store() const { return services_.store; }
  AdvertService* Adverts() const { return services_.adverts; }
  Device& GetDevice() { return *services_.device; }
  Renderer* GetRenderer() const { return services_.renderer; }

  // A synthesised clip from assets/sounds/<name>.json, rendered once per program.
  // Throws SoundError naming the file when the definition is missing or bad.
  std::shared_ptr<const AudioClip> LoadClip(const std::string& name);
  // Animator definitions (assets/anims/), each read once per program and shared by every animator.
  AnimatorDefinitionCache& AnimatorDefinitions() { return animators_; }

  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return screen_; }
  // What of the screen is safe for controls (a phone's notch and corners): the heads-up display keeps inside.
  void SetSafeAreaInsets(Insets insets) { safeArea_ = insets; }
  Insets SafeAreaInsets() const { return safeArea_; }

  // The player's reduced motion: decorative animators keep their fades and drop their moves.
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  bool ReducedMotion() const { return reducedMotion_; }

  // Drawing is skipped while off (a minimised window); the frame still runs.
  void SetDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }

  // A failure inside a frame handler: logged, and remembered for a backend to show.
  void ReportError(const std::string& message);
  // Tick that never throws: a failure that escapes the frame is reported (once while it repeats) and
  // the loop, the game and its save go on. Every backend's loop ticks through this.
  void TickReportingFailures(float frameDelta);
  const std::string& LastError() const { return lastError_; }

 private:
  void SwitchScene();
  void RunFixedSteps(float frameDelta);
  void RunIdleStep();

  EngineServices services_;
  RecordingDevice fallbackDevice_;
  FrameClock clock_;
  Input input_;
  Random random_;
  Vec2 screen_{1920.0f, 1080.0f};
  Insets safeArea_;
  float fixedAccumulator_ = 0.0f;
  std::map<std::string, SceneBuilder> builders_;
  std::string pendingScene_;
  std::unique_ptr<Scene> scene_;
  std::string lastError_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  AnimatorDefinitionCache animators_;
  std::deque<std::function<void()>> idleSteps_;
  bool drawingEnabled_ = true;
  bool reducedMotion_ = false;
  int heldFrames_ = 0;  // frames still showing the previous scene's picture
};

}  // namespace stall
