/*
 * Fills one hire offer and passes its press on to the window. Configure records where the labels
 * and button sit relative to the box's node, Clone copies those links, and ResolveParts turns them
 * into pointers once, from Awake or Init, whichever runs first. That way a copied box drives its
 * own labels and not the template's.
 */
#include "features/employees/EmployBox.h"

#include "core/GameConst.h"
#include "data/MissionInfo.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ButtonController.h"
#include "features/employees/EmployWindow.h"

namespace stall {

namespace {

template <class T>
void ResolvePart(T*& part, const NodeLink& link, const Node& owner) {
  // An unset link keeps a pointer that was assigned directly; a set link that finds nothing clears
  // it.
  if (!link.IsSet()) return;
  Node* node = link.Resolve(owner);
  part = node ? node->GetComponent<T>() : nullptr;
}

}  // namespace

void EmployBox::Init(EmployWindow* window, const MissionInfo& data) {
  ResolveParts();
  employWindow = window;
  if (costLabel) costLabel->SetText(Format("X {0}", {data.costGem}));
  // The label's own text is the format, so the first call uses up its {0}.
  if (reqLevelLabel) reqLevelLabel->SetText(Format(reqLevelLabel->Text(), {GameConst::EMPLOY_REQ_LEVEL}));
  if (buttonController) {
    if (data.isClear) {
      buttonController->DisableButton();
    } else {
      buttonController->EnableButton();
    }
  } else if (buyButton) {
    buyButton->interactable = !data.isClear;
  }
}

void EmployBox::OnBuyButtonClick() {
  if (employWindow) employWindow->OnBuyButtonClick(missionId);
}

void EmployBox::ResolveParts() {
  if (resolved_) return;
  // Set before the work and never reset, so onClick gets this handler only once however often Init
  // runs.
  resolved_ = true;
  const Node& owner = *GetNode();
  ResolvePart(costLabel, costLink_, owner);
  ResolvePart(reqLevelLabel, reqLevelLink_, owner);
  ResolvePart(buyButton, buttonLink_, owner);
  if (buyButton) {
    // A linked button brings the controller from its own node, replacing one set by hand; without
    // a link a controller already set is kept.
    if (buttonLink_.IsSet() || !buttonController) buttonController = buyButton->GetNode()->GetComponent<ButtonController>();
    if (buttonController && !buttonController->button) buttonController->button = buyButton;
    buyButton->onClick.Add(Delegate<>::Bind<&EmployBox::OnBuyButtonClick>(this));
  }
}

void EmployBox::Configure(const LayoutContext& layout) {
  missionId = layout.Text("missionId");
  if (missionId.empty()) layout.Fail("missionId", "an employee box needs the id of its mission record");
  const Node& owner = layout.Owner();
  costLink_ = NodeLink::Of(owner, layout.ComponentRef<Label>("costLabel").GetNode());
  reqLevelLink_ = NodeLink::Of(owner, layout.ComponentRef<Label>("reqLevelLabel").GetNode());
  buttonLink_ = NodeLink::Of(owner, layout.ComponentRef<Button>("buyButton").GetNode());
}

void EmployBox::Awake() { ResolveParts(); }

std::unique_ptr<Component> EmployBox::Clone() const {
  auto copy = std::make_unique<EmployBox>();
  copy->missionId = missionId;
  copy->costLink_ = costLink_;
  copy->reqLevelLink_ = reqLevelLink_;
  copy->buttonLink_ = buttonLink_;
  return copy;
}

}  // namespace stall
