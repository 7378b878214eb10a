// Full-screen picture cuts advanced by a tap: the start cuts of stage 1 and the ending cuts of the
// last stage. Past the last ending cut it raises the saved playthrough number and returns to the title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class GameController;
class Image;
class Node;

class ShortcutPlayer : public Component, public Configurable, public ActionSource {
 public:
  enum class ShortcutType : std::int32_t { Start = 0, Ending = 1 };

  Node* window = nullptr;
  Image* cutImage = nullptr;
  std::vector<std::string> startCuts;
  std::vector<std::string> endingCuts;
  GameController* gameController = nullptr;
  std::vector<std::string> cuts;
  std::int32_t currIdx = 0;
  ShortcutType shortcutType = ShortcutType::Start;

  void Init(GameController* gameController);
  // Opens the window on the first start cut.
  void PlayStartCuts();
  // Opens the window on the first ending cut.
  void PlayEndingCuts();
  // The next cut, or the sequence's end; does nothing when no sequence is playing.
  void OnCutClick();
  std::int32_t CutCount() const { return static_cast<std::int32_t>(cuts.size()); }
  bool IsPlaying() const { return isPlaying_; }

  // Keys: window, cutImage, startCuts, endingCuts (lists of sprite paths).
  void Configure(const LayoutContext& layout) override;
  // "PlayStartCuts", "PlayEndingCuts", "OnCutClick"; nodes window, cutImage.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  void Play(const std::vector<std::string>& sequence, ShortcutType type);
  void ShowNextCut();
  void FinishEnding();

  bool isPlaying_ = false;
};

}  // namespace stall
