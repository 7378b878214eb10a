// The real game's scenes on the headless backend with the engine's own mixer as their sound, stepped
// by hand: each frame of 1/60 s is followed by its 1/60 s of rendered samples, so tests judge what
// the player hears. The save is a store in memory with the opening lines seen and three boosters.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/store/MemoryStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace stall::testing {

class ListenedGame : public ::testing::Test {
 protected:
  static constexpr int kRate = 44100;
  static constexpr int kFramesPerTick = kRate / 60;

  struct Heard {
    float peak = 0.0f;
    float rms = 0.0f;
  };

  void SetUp() override {
    GameDB::GetInstance().UseStore(&store_);
    store_.SetBool("is_char_script_done_st01_start", true);
    store_.SetBool("is_short_cut_done_start", true);
    store_.SetInt("booster_count", 3);
    RegisterGameComponents(registry_);
    RegisterGameScenes(engine_, registry_, GameOptions{});
  }
  void TearDown() override { GameDB::GetInstance().UseStore(nullptr); }

  // `count` frames; returns the peak and the RMS of their samples.
  Heard Frames(int count) {
    double sum = 0.0;
    Heard heard;
    for (int i = 0; i < count; ++i) {
      adverts_.Tick();
      engine_.Tick(1.0f / 60.0f);
      mixer_.Render(buffer_.data(), kFramesPerTick);
      for (float s : buffer_) {
        heard.peak = std::max(heard.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
      }
    }
    if (count > 0) heard.rms = static_cast<float>(std::sqrt(sum / (static_cast<double>(count) * kFramesPerTick)));
    return heard;
  }

  void Invoke(const char* action) { engine_.CurrentScene()->Actions().Invoke(action); }

  Resources resources_{STALL_ASSET_DIR};
  MemoryStore store_;
  LocalAdvertService adverts_;
  Mixer mixer_{kRate, 1};
  HeadlessRenderer renderer_;
  ComponentRegistry registry_;
  Engine engine_{EngineServices{&resources_, &renderer_, &mixer_, &store_, &adverts_, nullptr}, 1};
  std::vector<float> buffer_ = std::vector<float>(kFramesPerTick);
};

}  // namespace stall::testing
