/*
 * Shows one mission's title, check mark and progress. Configure stores links relative to the box's
 * node, and ResolveParts finds the parts once, on Awake or on the first Refresh or ShowProgress,
 * whichever comes first.
 */
#include "features/missions/MissionBox.h"

#include "data/MissionInfo.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"

namespace stall {

void MissionBox::Refresh(const MissionInfo& mission) {
  // A copy made under a hidden window has not woken yet; it finds its parts here then.
  ResolveParts();
  // Group 3 named Tea reads "3.Tea".
  if (titleLabel) titleLabel->SetText(Format("{0}.{1}", {mission.missionGroupNo, mission.missionGroupName}));
  if (checkIcon) checkIcon->SetActive(mission.isClear);
}

void MissionBox::ShowProgress(std::string_view progress) {
  ResolveParts();
  // The progress label is optional in the layout.
  if (!progressLabel) return;
  progressLabel->SetText(progress);
  progressLabel->GetNode()->SetActive(!progress.empty());
}

void MissionBox::ResolveParts() {
  if (resolved_) return;
  // Marked before the search, so a linked part not found now stays null and is skipped later.
  resolved_ = true;
  if (titleLink_.IsSet()) {
    Node* node = titleLink_.Resolve(*GetNode());
    titleLabel = node ? node->GetComponent<Label>() : nullptr;
  }
  if (checkLink_.IsSet()) checkIcon = checkLink_.Resolve(*GetNode());
  if (progressLink_.IsSet()) {
    Node* node = progressLink_.Resolve(*GetNode());
    progressLabel = node ? node->GetComponent<Label>() : nullptr;
  }
}

void MissionBox::Configure(const LayoutContext& layout) {
  titleLink_ = NodeLink::Of(layout.Owner(), layout.ComponentRef<Label>("titleLabel").GetNode());
  checkLink_ = NodeLink::Of(layout.Owner(), &layout.NodeRef("checkIcon"));
  progressLink_ = NodeLink::Of(layout.Owner(), layout.OptionalNodeRef("progressLabel"));
}

void MissionBox::Awake() { ResolveParts(); }

std::unique_ptr<Component> MissionBox::Clone() const {
  // Only links are copied. Pointers would still lead to the source box's labels, and a copied
  // resolved_ would stop the new box from finding its own.
  auto copy = std::make_unique<MissionBox>();
  copy->titleLink_ = titleLink_;
  copy->checkLink_ = checkLink_;
  copy->progressLink_ = progressLink_;
  return copy;
}

}  // namespace stall
