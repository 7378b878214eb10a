/*
 * Shows one buff-employee type in one of three phases and forwards presses on its two buttons.
 * Configure finds the labels and buttons, Init sets the game, and Refresh then stores the type and
 * level that the press handlers send back to the game. Init must come before Refresh, because the
 * texts are looked up through the game. The helper functions tolerate missing labels and
 * controllers.
 */
#include "features/employees/BuffEmpBox.h"

#include <stdexcept>

#include "core/GameController.h"
#include "data/MissionInfo.h"
#include "engine/Node.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ButtonController.h"

namespace stall {

namespace {

// Shared by the hiring and upgrading phases: {0} is the price with thousands separators and {1}
// the buff. The percent sign stands outside the braces, so it is plain text and the buff is given
// in whole percent.
constexpr const char* kPriceFormat = "₩ {0:#,##0} (<color=#B9F673>{1:#,##0}% <color=#ffffff>버프)";
// Levels start at 1, so reaching the top takes one step fewer than there are levels.
constexpr std::int32_t kUpgradeSteps = MissionInfo::BUFF_EMP_MAX_LEVEL - 1;

// The controller's button node; the controller finds its button late when its window starts hidden.
Node* ButtonNode(ButtonController* controller) {
  if (!controller) return nullptr;
  if (!controller->button) controller->button = controller->GetNode()->GetComponent<Button>();
  return controller->button ? controller->button->GetNode() : controller->GetNode();
}

// A hidden button's enabled state is left as it was; it is set again when the button is next
// shown.
void SetButton(ButtonController* controller, bool shown, bool enabled) {
  Node* node = ButtonNode(controller);
  if (!node) return;
  node->SetActive(shown);
  if (!shown) return;
  if (enabled) {
    controller->EnableButton();
  } else {
    controller->DisableButton();
  }
}

void SetText(Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

// Turns a missing Init into a clear exception instead of a null dereference.
GameController& BuffEmpBox::Game() const {
  if (!gameController) throw std::runtime_error("BuffEmpBox: used before Init(gameController)");
  return *gameController;
}

std::string BuffEmpBox::Message(const std::string& id) const { return Game().GetMessage(id); }

void BuffEmpBox::Init(GameController* controller) { gameController = controller; }

void BuffEmpBox::OnBuyButtonClick() {
  // The type is empty until the first Refresh, so an earlier press does nothing.
  if (empType.empty()) return;
  Game().OnBuffEmpBuyButtonClick(empType, empLevel);
}

void BuffEmpBox::OnUpgradeButtonClick() {
  if (empType.empty()) return;
  Game().OnBuffEmpUpgradeButtonClick(empType);
}

// The hire count is tested first, so upgrades appear only once the current level's record has all
// its hires.
void BuffEmpBox::Refresh(const std::string& type, std::int32_t level, const MissionInfo& ms,
                         const MissionInfo* nextInfo) {
  empType = type;
  empLevel = level;
  // Keeps a pointer, not a copy, so the record must outlive its use through this box.
  msInfo = &ms;
  const std::string name = Message(Format("st06_employ_{0}_name", {type}));
  const auto levelName = [&](std::int32_t k) { return Message(Format("st06_employ_{0}_level_{1:D2}", {type, k})); };

  // Both buttons go off first, so each phase below only has to turn on its own and none is left
  // over from the previous phase.
  SetButton(buyButtonController, false, false);
  SetButton(upgradeButtonController, false, false);

  if (ms.clearCount < MissionInfo::BUFF_EMP_MAX_COUNT) {
    SetText(titleLabel, Format("{0} 고용 {1}/{2}", {name, ms.clearCount, MissionInfo::BUFF_EMP_MAX_COUNT}));
    SetText(levelLabel, "");
    SetText(detailLabel, Message(Format("st06_employ_{0}_desc", {type})));
    SetText(descLabel, Format(kPriceFormat, {ms.costMoney, ms.buff}));
    // Enabled whatever the player's money, since the game decides on the press.
    SetButton(buyButtonController, true, true);
  } else if (level < MissionInfo::BUFF_EMP_MAX_LEVEL && nextInfo) {
    // Counts upgrades already made: level 1 shows 0 and level 3 shows 2, out of kUpgradeSteps.
    const std::string step = std::to_string(level - 1) + "/" + std::to_string(kUpgradeSteps);
    SetText(titleLabel, Format("{0} 업그레이드 {1}", {name, step}));
    SetText(levelLabel, Format("{0} - <color=#9FE0F5>{1}", {levelName(level), levelName(level + 1)}));
    SetText(detailLabel, "");
    // Price and buff come from the next level's record, because that is what the press would buy.
    // The hiring phase uses the current record.
    SetText(descLabel, Format(kPriceFormat, {nextInfo->costMoney, nextInfo->buff}));
    SetButton(upgradeButtonController, true, true);
  } else {
    // Also reached below the top level when no next record was given. The button stays visible but
    // disabled.
    SetText(titleLabel, Format("{0} 업그레이드 MAX", {name}));
    SetText(levelLabel, levelName(level));
    SetText(detailLabel, "");
    SetText(descLabel, Format("(<color=#B9F673>{0:#,##0}% <color=#ffffff>버프)", {ms.buff}));
    SetButton(upgradeButtonController, true, false);
  }
}

void BuffEmpBox::Configure(const LayoutContext& layout) {
  titleLabel = &layout.ComponentRef<Label>("titleLabel");
  levelLabel = &layout.ComponentRef<Label>("levelLabel");
  descLabel = &layout.ComponentRef<Label>("descLabel");
  detailLabel = &layout.ComponentRef<Label>("detailLabel");
  buyButtonController = &layout.ComponentRef<ButtonController>("buyButtonController");
  upgradeButtonController = &layout.ComponentRef<ButtonController>("upgradeButtonController");
}

void BuffEmpBox::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "OnBuyButtonClick", [this](const ActionArgs&) { OnBuyButtonClick(); });
  r.Register(prefix + "OnUpgradeButtonClick", [this](const ActionArgs&) { OnUpgradeButtonClick(); });
  const auto node = [&](const char* name, Label* label) {
    if (label) r.RegisterNode(prefix + name, label->GetNode());
  };
  node("titleLabel", titleLabel);
  node("levelLabel", levelLabel);
  node("descLabel", descLabel);
  node("detailLabel", detailLabel);
  // Looking up the node also stores the controller's button if it was not yet found, so this works
  // before the window has been shown.
  if (Node* buy = ButtonNode(buyButtonController)) r.RegisterNode(prefix + "buyButton", buy);
  if (Node* upgrade = ButtonNode(upgradeButtonController)) r.RegisterNode(prefix + "upgradeButton", upgrade);
}

}  // namespace stall
