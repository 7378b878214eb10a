/*
 * Swaps placeholders in a label's text for game constants and the current stage's item name. Awake
 * finds the label and Start replaces once; text set later needs another call to Replace.
 */
#include "features/story/GameLabelReplacer.h"

#include <string>

#include "core/GameConst.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"
#include "save/GameDB.h"

namespace stall {

namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  // Searching resumes behind the inserted value, so a value containing its own placeholder cannot
  // loop forever.
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::string GameLabelReplacer::ReplaceText(std::string_view text, std::int32_t stageId) {
  std::string out(text);
  // Only look the stage up when it is asked for, so other labels work whatever the saved stage.
  if (out.find("#STAGE_MAIN_ITEM#") != std::string::npos) {
    ReplaceAll(out, "#STAGE_MAIN_ITEM#", GameConst::GetStageMainItemName(stageId));
  }
  ReplaceAll(out, "#EMPLOY_REQ_LEVEL#", std::to_string(GameConst::EMPLOY_REQ_LEVEL));
  ReplaceAll(out, "#EXCHANGE_GEM#", Format("{0:#,##0}", {GameConst::EXCHANGE_GEM}));
  ReplaceAll(out, "#EXCHANGE_MONEY#", Format("{0:#,##0}", {GameConst::EXCHANGE_MONEY}));
  return out;
}

void GameLabelReplacer::Replace() {
  if (!label) return;
  const std::string& text = label->Text();
  // Text without a '#' is left alone, with no database access and no SetText.
  if (text.find('#') == std::string::npos) return;
  const std::int32_t stageId =
      text.find("#STAGE_MAIN_ITEM#") != std::string::npos ? GameDB::GetInstance().LoadCurrStageId() : 1;
  label->SetText(ReplaceText(text, stageId));
}

void GameLabelReplacer::Configure(const LayoutContext& layout) {
  labelLink_ = NodeLink::Of(layout.Owner(), layout.Has("label") ? &layout.NodeRef("label") : &layout.Owner());
}

void GameLabelReplacer::Awake() {
  // A configured link wins over a label set in code; with neither, the label on this node is used.
  if (labelLink_.IsSet()) {
    Node* node = labelLink_.Resolve(*GetNode());
    label = node ? node->GetComponent<Label>() : nullptr;
  } else if (!label) {
    label = GetNode()->GetComponent<Label>();
  }
}

void GameLabelReplacer::Start() { Replace(); }

std::unique_ptr<Component> GameLabelReplacer::Clone() const {
  auto copy = std::make_unique<GameLabelReplacer>();
  copy->labelLink_ = labelLink_;
  return copy;
}

}  // namespace stall
