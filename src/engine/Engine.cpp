/*
 * Runs the game one displayed frame per Tick and owns the current scene. LoadScene only records a
 * name; Tick does the switch before or after the scene's own steps, so scene code can ask for a
 * switch without being destroyed while it runs. The same pending name also holds back idle work.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/audio/Synth.h"

namespace stall {

namespace {

// The frame that builds the new scene and the new scene's first frame.
constexpr int kHeldFramesOnSwitch = 2;

}  // namespace

Engine::Engine(EngineServices services, std::uint64_t seed) : services_(services), random_(seed) {
  if (!services_.device) services_.device = &fallbackDevice_;
  // GetResources dereferences this pointer unchecked, as GetDevice does with the device, so both
  // must be set once construction ends.
  if (!services_.resources) throw std::invalid_argument("the engine needs a resource root");
}

// The scene goes first because members declared after it, such as clips_ and animators_, would
// otherwise be destroyed while it still points to this engine.
Engine::~Engine() { scene_.reset(); }

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
  if (!builders_.count(name)) {
    std::string known;
    for (const auto& [registered, builder] : builders_) known += (known.empty() ? "" : ", ") + registered;
    throw std::runtime_error("no scene named \"" + name + "\" (registered: " + known + ")");
  }
  pendingScene_ = name;
}

std::shared_ptr<const AudioClip> Engine::LoadClip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  auto clip = Synth::Load(*services_.resources, name);
  // Stored only once loaded: a load that throws leaves no entry, so the next call tries again.
  clips_[name] = clip;
  return clip;
}

void Engine::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  if (scene_) scene_->MainCamera().SetScreenSize(pixels);
}

void Engine::TickReportingFailures(float frameDelta) {
  std::string failure;
  try {
    Tick(frameDelta);
    return;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an unknown error";
  }
  const std::string message = "this frame failed: " + failure;
  // The same failure every frame is reported once, not sixty times a second.
  if (message != lastError_) ReportError(message);
}

void Engine::ReportError(const std::string& message) {
  lastError_ = message;
  Log::Error(message);
}

void Engine::Tick(float frameDelta) {
  // A frame that builds or starts a scene has work enough; idle work waits.
  bool switched = false;
  if (!scene_ && !pendingScene_.empty()) {
    SwitchScene();
    switched = true;
  }
  clock_.frame += 1;
  clock_.delta = frameDelta;
  clock_.time += frameDelta;
  if (scene_) {
    scene_->MainCamera().SetScreenSize(screen_);
    scene_->ProcessInput(input_);
    RunFixedSteps(frameDelta);
    scene_->RunUpdate(frameDelta);
    scene_->RunRoutines();
    scene_->RunLateUpdate(frameDelta);
    scene_->FlushDestroyed();
  } else {
    // Touches made while no scene is up are dropped, so they don't reach the first scene as old
    // input.
    input_.Pending().clear();
  }
  if (!pendingScene_.empty()) {
    SwitchScene();
    switched = true;
  }
  // Replacing a scene sets heldFrames_ to 2: this Tick and the next skip drawing, and the third
  // draws. A first scene sets 0 and may draw in the Tick that builds it.
  const bool held = heldFrames_ > 0;
  if (held) {
    --heldFrames_;
  } else if (scene_ && services_.renderer && drawingEnabled_) {
    services_.renderer->BeginFrame(screen_);
    scene_->Draw(*services_.renderer);
    services_.renderer->EndFrame();
  }
  if (!switched && !held) RunIdleStep();
}

void Engine::QueueIdleStep(std::function<void()> step) { idleSteps_.push_back(std::move(step)); }

void Engine::RunIdleStep() {
  if (!scene_ || !pendingScene_.empty() || idleSteps_.empty()) return;
  // Taken off the queue before it runs, so the step can queue more work and one that throws is not
  // tried again.
  std::function<void()> step = std::move(idleSteps_.front());
  idleSteps_.pop_front();
  try {
    step();
  } catch (const std::exception& e) {
    Log::Warning(std::string("idle work dropped: ") + e.what());
  }
}

void Engine::RunFixedSteps(float frameDelta) {
  // The remainder carries over: starting from zero, a 0.05 s frame runs two steps and leaves about
  // 0.01 s for the next. Tick calls this only with a scene loaded.
  fixedAccumulator_ += frameDelta;
  // A tiny tolerance keeps 0.02 s frames from skipping a step to rounding.
  while (fixedAccumulator_ + 1e-6f >= FrameClock::kFixedStep) {
    fixedAccumulator_ -= FrameClock::kFixedStep;
    clock_.fixedSteps += 1;
    scene_->RunFixedStep(FrameClock::kFixedStep);
  }
}

void Engine::SwitchScene() {
  const std::string name = std::move(pendingScene_);
  // Cleared before the builder runs, so a LoadScene made by the builder stays pending.
  pendingScene_.clear();
  heldFrames_ = scene_ ? kHeldFramesOnSwitch : 0;
  scene_.reset();
  if (services_.renderer) services_.renderer->SceneChanged();
  // Fingers stay down across the switch, but the buttons they pressed belonged to the old tree and
  // are gone.
  for (auto& finger : input_.Fingers()) finger.pressedButton = nullptr;
  scene_ = std::make_unique<Scene>(name, this, &clock_);
  scene_->MainCamera().SetScreenSize(screen_);
  try {
    // The scene is already in place, so a builder that fails leaves an empty or partly filled
    // scene that later frames still run.
    builders_.at(name)(*scene_);
  } catch (const std::exception& e) {
    ReportError("scene " + name + " failed to start: " + e.what());
  }
}

}  // namespace stall
