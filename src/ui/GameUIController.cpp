/*
 * Writes the game's counters and states into the labels, nodes and slider of the display. Init
 * subscribes to the controller's changes and draws everything once; from then on OnGameChanged
 * turns each change flag into the matching refresh. Most refreshes read the current state through
 * Game(), which throws until a controller is set, and controls that are not set are skipped. Money
 * and gem refreshes also redo the marks on the level-up and shop buttons. Separately, CountTap
 * feeds a tap meter that TimeToAfford combines with the earnings per tap.
 */
#include "ui/GameUIController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "data/SubscriberInfo.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/text/Format.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"
#include "play/BoosterController.h"
#include "engine/Int32Arg.h"
#include "core/Affordability.h"
#include "ui/PurchaseEstimate.h"

namespace stall {

namespace {

void SetText(Label* label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetVisible(Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

void SetVisible(Label* label, bool visible) {
  if (label) label->GetNode()->SetActive(visible);
}

}  // namespace

// Turns a use before Init into an exception with a clear text instead of a null dereference.
GameController& GameUIController::Game() const {
  if (!gameController) throw std::runtime_error("GameUIController: used before Init(gameController)");
  return *gameController;
}

void GameUIController::Init(GameController* controller) {
  gameController = controller;
  // The check guards only the subscription: with a null controller, Game() throws on the next
  // line, before anything is drawn.
  if (controller) controller->ListenToChanges(Event<GameChange>::Listener::Bind<&GameUIController::OnGameChanged>(this));
  GameController& game = Game();
  RefreshStageTitle(game.stageId);
  RefreshMoneyLabel(game.moneyCount);
  RefreshGemLabel();
  RefreshTicketLabel();
  RefreshOnAirButton();
  RefreshSubscriberBox();
  RefreshOnAirTimeLabel(0);
  RefreshOnAirSlider(0);
  RefreshNextStageUI();
  SetLoadingPanelVisible(false);
}

// One call can carry several flags, so each is tested on its own and more than one refresh may
// run.
void GameUIController::OnGameChanged(GameChange changes) {
  const GameController& game = Game();
  if (Has(changes, GameChange::Money)) RefreshMoneyLabel(game.moneyCount);
  if (Has(changes, GameChange::Gems)) RefreshGemLabel();
  if (Has(changes, GameChange::Tickets)) RefreshTicketLabel();
  if (Has(changes, GameChange::Subscribers)) RefreshSubscriberBox();
  // The broadcast opens at a main level.
  if (Has(changes, GameChange::MainLevel)) RefreshOnAirButton();
  if (Has(changes, GameChange::Missions)) RefreshNextStageUI();
}

void GameUIController::RefreshStageTitle(std::int32_t stageId) {
  SetText(stageNumberLabel, "Stage." + std::to_string(stageId));
  SetText(stageNameLabel, GameConst::GetStageName(stageId));
}

// Only the label shows the value passed in. The marks are worked out from the game's own state, so
// a value that differs from it does not affect them.
void GameUIController::RefreshMoneyLabel(std::int64_t moneyCount) {
  SetText(moneyLabel, Utils::GetKoreanCount(moneyCount));
  RefreshAffordMarks();
}

void GameUIController::RefreshGemLabel() {
  SetText(gemLabel, Format("x{0}", {Utils::GetKoreanCount(Game().gemCount)}));
  RefreshAffordMarks();
}

// Each search for something payable runs only when its mark exists, so a layout without marks does
// not pay for it.
void GameUIController::RefreshAffordMarks() {
  GameController& game = Game();
  if (levelupMark) levelupMark->SetActive(Affordability::AnyLevelUp(game));
  if (shopMark) shopMark->SetActive(Affordability::AnyShopItem(game));
}

void GameUIController::OnBoosterButtonClick() {
  GameController& game = Game();
  // The shop opens only with no booster left, none running and a shop window set. In every other
  // case the click goes to the booster controller, so pressing during the last booster does not
  // open the shop.
  if (game.boosterCount <= 0 && !game.isBoosterMode && game.shopWindow) {
    game.shopWindow->OpenWindow();
    return;
  }
  if (game.boosterController) game.boosterController->OnBoosterButtonClick();
}

// Reads the scene's clock, or 0 while this component is in no scene.
double GameUIController::Now() const {
  const Scene* scene = GetScene();
  return scene ? scene->Clock().time : 0.0;
}

// Taps are stamped with the same clock that TimeToAfford passes to PerSecond; mixing clocks would
// make the measured pace meaningless.
void GameUIController::CountTap() { tapMeter_.Count(Now()); }

// Estimates the wait from the money at hand, what a running booster will still bring in, and the
// player's recent tap pace times the earnings per tap.
std::string GameUIController::TimeToAfford(std::int64_t price) const {
  const GameController& game = Game();
  if (game.moneyCount >= price) return {};
  const double tapsPerSecond = tapMeter_.PerSecond(Now());
  // Without a pace there is no estimate. The caller gets the same empty text as for a price that
  // can be paid already, so it cannot tell the two apart by the result.
  if (tapsPerSecond <= 0.0) return {};
  std::int64_t perTap = game.CalcClickMoneyCount();
  std::int64_t stillComing = 0;
  const BoosterController* booster = game.boosterController;
  // During a booster the earnings per tap are the boosted ones. With 20 of 50 ticks done and 300
  // per tap, 30 * 300 = 9000 is still to come; if the multiple were 3, later taps would count 100
  // each. The remaining ticks are held at 0 or more, so a tick count past the total takes no money
  // away.
  if (game.isBoosterMode) {
    // The running booster's taps pay boosted; the player's own taps after it pay as usual.
    if (booster) stillComing = static_cast<std::int64_t>(std::max(0, booster->tickTotal - booster->currTick)) * perTap;
    // Must come after stillComing is worked out, which needs the boosted amount.
    perTap /= GameConst::BOOSTER_MULTIPLE_VALUE;
  }
  // The last argument is money per second: 4 taps a second at 100 each make 400.
  const double seconds = PurchaseEstimate::SecondsToAfford(price, game.moneyCount, stillComing,
                                                           tapsPerSecond * static_cast<double>(perTap));
  return PurchaseEstimate::Phrase(seconds);
}

void GameUIController::RefreshTicketLabel() {
  SetText(ticketLabel, Format("x{0}", {Utils::GetKoreanCount(Game().ticketCount)}));
}

void GameUIController::RefreshOnAirButton() {
  const GameController& game = Game();
  // Hidden first, so the button goes away again when a refresh finds that the stage or the level
  // no longer fits.
  SetVisible(onAirButton, false);
  if (game.stageId == GameConst::MAX_STAGE_ID && game.playerLevel >= GameConst::MUKBANG_AVAILABLE_LEVEL) {
    SetVisible(onAirButton, true);
  }
}

void GameUIController::RefreshSubscriberBox() {
  const GameController& game = Game();
  // Below the last stage the texts are left unwritten; they are filled in by the first refresh
  // that shows the box.
  if (game.stageId < GameConst::MAX_STAGE_ID) {
    SetVisible(subscriberBox, false);
    return;
  }
  SetVisible(subscriberBox, true);
  SetText(subscriberCountLabel, Format("{0:#,##0}", {game.subscriberCount}));
  const std::int32_t buff = game.CalcSubscriberBuff(game.subscriberCount);
  // A buff at or above MAX_BUFF gets the text with MAX in it; the number itself is shown as
  // calculated, not capped here.
  const char* format = buff < SubscriberInfo::MAX_BUFF ? "<color=#F7CF6B>{0:#,##0}% <color=#ffffff>Buff"
                                                       : "<color=#F7CF6B>{0:#,##0}% <color=#ffffff>MAX Buff";
  SetText(subscriberBuffLabel, Format(format, {buff}));
}

void GameUIController::RefreshOnAirSlider(std::int32_t remain) {
  if (!onAirSlider) return;
  // In float from the start, so no remain can overflow the subtraction.
  const float coolTime = static_cast<float>(GameConst::MUKBANG_COOLTIME);
  // No time left gives 1, half the cool time gives 0.5 and the full cool time gives 0. The result
  // is not clamped here, so a negative remain goes above 1.
  onAirSlider->SetValue((coolTime - static_cast<float>(remain)) / coolTime);
}

void GameUIController::RefreshOnAirTimeLabel(std::int32_t /*time*/) { SetVisible(onAirTimeLabel, false); }

void GameUIController::RefreshNextStageUI() {
  if (!nextStageUI) return;
  const GameController& game = Game();
  nextStageUI->GetNode()->SetActive(!game.isMukbangMode && game.IsAllMissionClear());
}

// Only the stage title and its plate follow this switch; the counters, buttons and slider stay as
// they are.
void GameUIController::SetGameVisible(bool visible) { SetStageTitleVisible(visible); }

void GameUIController::SetStageTitleVisible(bool visible) {
  SetVisible(stageNumberLabel, visible);
  SetVisible(stageNameLabel, visible);
  // The plate behind the title would show as an empty bar.
  SetVisible(stagePlate, visible);
}

void GameUIController::SetLoadingPanelVisible(bool visible) { SetVisible(loadingPanel, visible); }

// The pointers kept here are not owned. The required entries come back as references, while the
// plate and the two marks may be null, so later code has to check them before use.
void GameUIController::Configure(const LayoutContext& layout) {
  stageNumberLabel = &layout.ComponentRef<Label>("stageNumberLabel");
  stageNameLabel = &layout.ComponentRef<Label>("stageNameLabel");
  moneyLabel = &layout.ComponentRef<Label>("moneyLabel");
  gemLabel = &layout.ComponentRef<Label>("gemLabel");
  ticketLabel = &layout.ComponentRef<Label>("ticketLabel");
  onAirButton = &layout.NodeRef("onAirButton");
  subscriberBox = &layout.NodeRef("subscriberBox");
  subscriberBuffLabel = &layout.ComponentRef<Label>("subscriberBuffLabel");
  subscriberCountLabel = &layout.ComponentRef<Label>("subscriberCountLabel");
  onAirSlider = &layout.ComponentRef<Slider>("onAirSlider");
  onAirTimeLabel = &layout.ComponentRef<Label>("onAirTimeLabel");
  nextStageUI = &layout.ComponentRef<Button>("nextStageUI");
  loadingPanel = &layout.NodeRef("loadingPanel");
  stagePlate = layout.OptionalNodeRef("stagePlate");
  levelupMark = layout.OptionalNodeRef("levelupMark");
  shopMark = layout.OptionalNodeRef("shopMark");
}

void GameUIController::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  using R = ActionRegistry;
  // This helper holds prefix by reference, so it may be called only while registering. Actions
  // that need their name later, to pass on when reading arguments, keep their own copy in n.
  const auto name = [&prefix](const char* op) { return prefix + op; };
  r.Register(name("RefreshStageTitle"), [this, n = name("RefreshStageTitle")](const ActionArgs& a) {
    RefreshStageTitle(Int32Arg(a, 0, n));
  });
  r.Register(name("RefreshMoneyLabel"), [this, n = name("RefreshMoneyLabel")](const ActionArgs& a) {
    // Money is a 64-bit amount, so it does not go through Int32Arg as the stage id and the times
    // do.
    RefreshMoneyLabel(R::IntArg(a, 0, n));
  });
  r.Register(name("RefreshGemLabel"), [this](const ActionArgs&) { RefreshGemLabel(); });
  r.Register(name("RefreshTicketLabel"), [this](const ActionArgs&) { RefreshTicketLabel(); });
  r.Register(name("RefreshOnAirButton"), [this](const ActionArgs&) { RefreshOnAirButton(); });
  r.Register(name("RefreshSubscriberBox"), [this](const ActionArgs&) { RefreshSubscriberBox(); });
  r.Register(name("RefreshOnAirSlider"), [this, n = name("RefreshOnAirSlider")](const ActionArgs& a) {
    RefreshOnAirSlider(Int32Arg(a, 0, n));
  });
  r.Register(name("RefreshOnAirTimeLabel"), [this, n = name("RefreshOnAirTimeLabel")](const ActionArgs& a) {
    RefreshOnAirTimeLabel(Int32Arg(a, 0, n));
  });
  r.Register(name("RefreshNextStageUI"), [this](const ActionArgs&) { RefreshNextStageUI(); });
  r.Register(name("RefreshAffordMarks"), [this](const ActionArgs&) { RefreshAffordMarks(); });
  r.Register(name("OnBoosterButtonClick"), [this](const ActionArgs&) { OnBoosterButtonClick(); });
  r.Register(name("SetGameVisible"), [this, n = name("SetGameVisible")](const ActionArgs& a) {
    SetGameVisible(R::BoolArg(a, 0, n));
  });
  r.Register(name("SetStageTitleVisible"), [this, n = name("SetStageTitleVisible")](const ActionArgs& a) {
    SetStageTitleVisible(R::BoolArg(a, 0, n));
  });
  r.Register(name("SetLoadingPanelVisible"), [this, n = name("SetLoadingPanelVisible")](const ActionArgs& a) {
    SetLoadingPanelVisible(R::BoolArg(a, 0, n));
  });
  // Takes any component type, as labels, the slider and the button all lead to a node through
  // GetNode. Null fields are skipped, so no name is registered without a node; the fields that
  // already are nodes are registered directly below.
  const auto node = [&](const char* field, auto* component) {
    if (component) r.RegisterNode(prefix + field, component->GetNode());
  };
  node("stageNumberLabel", stageNumberLabel);
  node("stageNameLabel", stageNameLabel);
  node("moneyLabel", moneyLabel);
  node("gemLabel", gemLabel);
  node("ticketLabel", ticketLabel);
  node("subscriberBuffLabel", subscriberBuffLabel);
  node("subscriberCountLabel", subscriberCountLabel);
  node("onAirSlider", onAirSlider);
  node("onAirTimeLabel", onAirTimeLabel);
  node("nextStageUI", nextStageUI);
  if (onAirButton) r.RegisterNode(prefix + "onAirButton", onAirButton);
  if (subscriberBox) r.RegisterNode(prefix + "subscriberBox", subscriberBox);
  if (loadingPanel) r.RegisterNode(prefix + "loadingPanel", loadingPanel);
  if (levelupMark) r.RegisterNode(prefix + "levelupMark", levelupMark);
  if (shopMark) r.RegisterNode(prefix + "shopMark", shopMark);
}

}  // namespace stall
