#include "play/MukbangController.h"

#include <limits>

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Label.h"

namespace stall {

namespace {
void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}
}  // namespace

void MukbangController::Init(GameController* controller) {
  gameController = controller;
  mukbangTime = 0.0f;
  clickCount = 0;
  plateCount_ = 0;
  for (Node* plate : emptyPlates) {
    if (plate) plate->Destroy();
  }
  emptyPlates.clear();
  // The plate goal of the mukbang level; a level outside the table keeps the old goal
  // until the broadcast work reads it properly.
  plateReqClickCount = 1;
  if (controller) {
    const auto level = static_cast<std::size_t>(controller->mukbangLevel);
    if (controller->mukbangLevel >= 0 && level < controller->mukbangLevelInfos.size()) {
      plateReqClickCount = controller->mukbangLevelInfo().reqClickCount;
    }
  }
  RefreshPlateLabel();
  SetMukbangVisible(false);
  ShowResultWindow(false);
  SetShown(countdownUI, false);
  RefreshGuestCharacter();
}

void MukbangController::SetMukbangVisible(bool visible) {
  SetShown(sceneryRoot, visible);
  SetShown(backButton, visible);
  SetShown(inviteButton, visible);
  SetShown(startButton, visible);
}

void MukbangController::ShowResultWindow(bool show) { SetShown(resultWindow, show); }

// Guest characters come with the invitations.
void MukbangController::RefreshGuestCharacter() {}

// The start and back buttons reach GameController once the broadcast flow exists there.
void MukbangController::OnMukbangStartButtonClick() {}

void MukbangController::StartMukbang() {
  SetShown(startButton, false);
  SetShown(countdownUI, true);
}

void MukbangController::HandleClickDown(bool /*isAutoClick*/) {
  if (clickCount < std::numeric_limits<std::int32_t>::max()) clickCount += 1;
  if (plateReqClickCount > 0 && clickCount >= plateReqClickCount) {
    clickCount = 0;
    if (plateCount_ < std::numeric_limits<std::int32_t>::max()) plateCount_ += 1;
    RefreshPlateLabel();
  }
}

void MukbangController::HandleClickUp(bool /*isAutoClick*/) {}

std::int32_t MukbangController::GetEmptyPlateCount() const { return plateCount_; }

void MukbangController::HandleResult(std::int32_t /*newSubCount*/, std::int64_t /*totalSubCount*/,
                                     std::int32_t /*buff*/) {
  ShowResultWindow(true);
}

void MukbangController::OnBackButtonClick() {}

void MukbangController::HandleMukbangExit() {
  SetMukbangVisible(false);
  SetShown(countdownUI, false);
  SetShown(resultWindow, false);
  SetShown(onAirButton, true);
}

void MukbangController::OnCountdownDone() {}

void MukbangController::RefreshPlateLabel() {
  if (plateLabel) plateLabel->SetText(Format("x{0:D2}", {plateCount_}));
}

void MukbangController::Configure(const LayoutContext& layout) {
  onAirButton = layout.OptionalNodeRef("onAirButton");
  sceneryRoot = layout.OptionalNodeRef("sceneryRoot");
  backButton = layout.OptionalNodeRef("backButton");
  inviteButton = layout.OptionalNodeRef("inviteButton");
  startButton = layout.OptionalNodeRef("startButton");
  countdownUI = layout.OptionalNodeRef("countdownUI");
  plateLabel = layout.OptionalComponentRef<Label>("plateLabel");
  resultWindow = layout.OptionalNodeRef("resultWindow");
}

void MukbangController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OnMukbangStartButtonClick", [this](const ActionArgs&) { OnMukbangStartButtonClick(); });
  registry.Register(prefix + "OnBackButtonClick", [this](const ActionArgs&) { OnBackButtonClick(); });
  if (plateLabel) registry.RegisterNode(prefix + "plateLabel", plateLabel->GetNode());
}

}  // namespace stall
