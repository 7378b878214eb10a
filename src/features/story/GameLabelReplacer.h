// Fills a few game values into a label's fixed placeholders ("#STAGE_MAIN_ITEM#", "#EMPLOY_REQ_LEVEL#",
// "#EXCHANGE_GEM#", "#EXCHANGE_MONEY#"). Reads the stage from the save store, not from the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "engine/widgets/NodeLink.h"

namespace stall {

class Label;

class GameLabelReplacer : public Component, public Configurable {
 public:
  Label* label = nullptr;

  // Rewrites the label's text with every placeholder replaced.
  void Replace();
  // The replacement itself, for a known stage id; text without placeholders comes back unchanged.
  static std::string ReplaceText(std::string_view text, std::int32_t stageId);

  // Key: label (the Label on this node when absent).
  void Configure(const LayoutContext& layout) override;
  void Awake() override;
  // Once when the node starts.
  void Start() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  NodeLink labelLink_;
};

}  // namespace stall
