/*
 * Connects the scene's components and named actions to the game's operations, and supplies the
 * table lookups, clamped arithmetic and save recovery those operations rest on. Configure fills
 * the collaborator pointers first; RegisterActions then walks them and also publishes this
 * object's own operations. An action tests gameDB when it fires, not when it is registered, so it
 * may be triggered before InitGame and then does nothing. After a refused save, control runs from
 * OnSaveRefused through ReloadFromSave to ReadBackFromSave, then to the listeners of `changed`,
 * and last to the error window.
 */
#include "core/GameController.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/GameConst.h"
#include "core/GameTimer.h"
#include "core/PlayStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/FingerClicker.h"
#include "play/GameActionController.h"
#include "play/MukbangController.h"
#include "play/SceneryController.h"
#include "play/Stage06SceneryController.h"
#include "save/GameDB.h"
#include "ui/CharacterScriptPlayer.h"
#include "ui/GameUIController.h"
#include "engine/widgets/MessageWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

GameController::GameController() { instance = this; }

// The test matters when a new scene's object is built before the old one is destroyed: instance
// already points at the new object, and clearing it here without the test would leave GetInstance
// returning null while a game scene is running.
GameController::~GameController() {
  if (instance == this) instance = nullptr;
}

GameController* GameController::GetInstance() { return instance; }

// Throws instead of returning null, so callers can use the reference without a test. Registered
// actions do not reach this throw before the start, because RegisterOperation turns them away
// first.
GameDB& GameController::DB() const {
  if (!gameDB) throw std::logic_error("the game has not started yet (InitGame has not run)");
  return *gameDB;
}

void GameController::RegisterOperation(ActionRegistry& registry, const std::string& name,
                                       std::function<void(const ActionArgs&)> action) {
  // The stored callback keeps its own copies of name and action, since it outlives this call, but
  // holds this object only by pointer. It must therefore not be invoked once the controller is
  // destroyed.
  registry.Register(name, [this, name, action = std::move(action)](const ActionArgs& args) {
    if (!gameDB) {
      Log::Warning(name + ": the game has not started yet; nothing was done");
      return;
    }
    action(args);
  });
}

// Must run before RegisterActions, which reads these pointers and silently passes over any that
// are still null. The pointers do not own what they point at.
void GameController::Configure(const LayoutContext& layout) {
  sceneryController = &layout.ComponentRef<SceneryController>("sceneryController");
  gameActionController = &layout.ComponentRef<GameActionController>("gameActionController");
  fingerClicker = &layout.ComponentRef<FingerClicker>("fingerClicker");
  gameUIController = &layout.ComponentRef<GameUIController>("gameUIController");
  gameTimer = &layout.ComponentRef<GameTimer>("gameTimer");
  // The one reference that may be missing from the layout, so playStats has to be tested for null
  // before use.
  playStats = layout.OptionalComponentRef<PlayStats>("playStats");
  boosterTimer = &layout.ComponentRef<GameTimer>("boosterTimer");
  mukbangTimer = &layout.ComponentRef<GameTimer>("mukbangTimer");
  attackAvoidController = &layout.ComponentRef<AttackerAvoidController>("attackAvoidController");
  employWindow = &layout.ComponentRef<GameWindow>("employWindow");
  levelupWindow = &layout.ComponentRef<GameWindow>("levelupWindow");
  shopWindow = &layout.ComponentRef<GameWindow>("shopWindow");
  missionWindow = &layout.ComponentRef<GameWindow>("missionWindow");
  boosterController = &layout.ComponentRef<BoosterController>("boosterController");
  mukbangController = &layout.ComponentRef<MukbangController>("mukbangController");
  errorMessageWindow = &layout.ComponentRef<MessageWindow>("errorMessageWindow");
  okMessageWindow = &layout.ComponentRef<MessageWindow>("okMessageWindow");
  noticeMessageWindow = &layout.ComponentRef<MessageWindow>("noticeMessageWindow");
  inviteWindow = &layout.ComponentRef<GameWindow>("inviteWindow");
  buffEmpWindow = &layout.ComponentRef<GameWindow>("buffEmpWindow");
  st06Controller = &layout.ComponentRef<Stage06SceneryController>("st06Controller");
  charScriptPlayer = &layout.ComponentRef<CharacterScriptPlayer>("charScriptPlayer");
  mapWindow = &layout.ComponentRef<GameWindow>("mapWindow");
  shortCutPlayer = &layout.ComponentRef<ShortcutPlayer>("shortCutPlayer");
  adsController = &layout.ComponentRef<AdsController>("adsController");
  optionWindow = &layout.ComponentRef<GameWindow>("optionWindow");
}

namespace {

// The cast finds out at run time whether the collaborator offers actions of its own. A null
// pointer, or a component that is not an ActionSource, casts to null and registers nothing, so the
// caller can pass each one without checking. The second overload does the same for pointers held
// as GameWindow.
void RegisterCollaborator(ActionRegistry& registry, Component* collaborator, const std::string& prefix) {
  if (auto* source = dynamic_cast<ActionSource*>(collaborator)) source->RegisterActions(registry, prefix);
}

void RegisterCollaborator(ActionRegistry& registry, GameWindow* window, const std::string& prefix) {
  if (auto* source = dynamic_cast<ActionSource*>(window)) source->RegisterActions(registry, prefix);
}

}  // namespace

void GameController::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  // Capturing by reference is fine here because add is used only during this call. It puts the
  // prefix before each name and sends the action through RegisterOperation, which adds the
  // started-game check.
  const auto add = [&](const char* name, std::function<void(const ActionArgs&)> action) {
    RegisterOperation(r, prefix + name, std::move(action));
  };
  // The callbacks that read an argument capture this copy by value, since they run long after the
  // prefix parameter is gone. They pass the full action name along with the argument's position.
  const std::string p = prefix;
  add("StartClickerGame", [this](const ActionArgs&) { StartClickerGame(); });
  add("OnFingerClickerDown",
      [this, p](const ActionArgs& a) { OnFingerClickerDown(ActionRegistry::BoolArg(a, 0, p + "OnFingerClickerDown")); });
  add("OnFingerClickerUp",
      [this, p](const ActionArgs& a) { OnFingerClickerUp(ActionRegistry::BoolArg(a, 0, p + "OnFingerClickerUp")); });
  add("SetAutoClickEnable",
      [this, p](const ActionArgs& a) { SetAutoClickEnable(ActionRegistry::BoolArg(a, 0, p + "SetAutoClickEnable")); });
  add("HandleBoosterClick", [this](const ActionArgs&) { HandleBoosterClick(); });
  add("OnMainLevelupClick", [this](const ActionArgs&) { OnMainLevelupClick(); });
  add("OnGemLevelupClick", [this](const ActionArgs&) { OnGemLevelupClick(); });
  add("OnMukbangLevelUpButtonClick", [this](const ActionArgs&) { OnMukbangLevelUpButtonClick(); });
  add("HandleMissionCliear", [this, p](const ActionArgs& a) {
    // The mission id is looked up when the action fires, so the missions loaded at that moment
    // decide, not those present at registration.
    HandleMissionCliear(missionInfos.At(ActionRegistry::TextArg(a, 0, p + "HandleMissionCliear")));
  });
  add("HandleTotalBunsik", [this](const ActionArgs&) { HandleTotalBunsik(); });
  add("OnNextStageButtonClick", [this](const ActionArgs&) { OnNextStageButtonClick(); });
  add("OnNextStageDialogResult", [this, p](const ActionArgs& a) {
    OnNextStageDialogResult(ActionRegistry::BoolArg(a, 0, p + "OnNextStageDialogResult"));
  });
  add("OnNextStageFinalDialogResult", [this, p](const ActionArgs& a) {
    OnNextStageFinalDialogResult(ActionRegistry::BoolArg(a, 0, p + "OnNextStageFinalDialogResult"));
  });
  add("OnAdButtonClick", [this](const ActionArgs&) { OnAdButtonClick(); });
  add("OnAdMsgResult",
      [this, p](const ActionArgs& a) { OnAdMsgResult(ActionRegistry::BoolArg(a, 0, p + "OnAdMsgResult")); });
  // These add the attack, employee, shop and broadcast operations under the same prefix, so their
  // names must not clash with the ones above.
  RegisterEmployActions(r, p);
  RegisterAttackActions(r, p);
  RegisterShopActions(r, p);
  RegisterMukbangActions(r, p);

  // Collaborators get fixed prefixes, independent of the prefix passed in: an action of the shop
  // window starts with "shopWindow." whatever this object's own prefix is.
  RegisterCollaborator(r, sceneryController, "sceneryController.");
  RegisterCollaborator(r, gameActionController, "gameActionController.");
  RegisterCollaborator(r, fingerClicker, "fingerClicker.");
  RegisterCollaborator(r, gameUIController, "gameUIController.");
  RegisterCollaborator(r, attackAvoidController, "attackAvoidController.");
  RegisterCollaborator(r, employWindow, "employWindow.");
  RegisterCollaborator(r, levelupWindow, "levelupWindow.");
  RegisterCollaborator(r, shopWindow, "shopWindow.");
  RegisterCollaborator(r, missionWindow, "missionWindow.");
  RegisterCollaborator(r, boosterController, "boosterController.");
  RegisterCollaborator(r, mukbangController, "mukbangController.");
  RegisterCollaborator(r, errorMessageWindow, "errorMessageWindow.");
  RegisterCollaborator(r, okMessageWindow, "okMessageWindow.");
  RegisterCollaborator(r, noticeMessageWindow, "noticeMessageWindow.");
  RegisterCollaborator(r, inviteWindow, "inviteWindow.");
  RegisterCollaborator(r, buffEmpWindow, "buffEmpWindow.");
  RegisterCollaborator(r, st06Controller, "st06Controller.");
  RegisterCollaborator(r, charScriptPlayer, "charScriptPlayer.");
  RegisterCollaborator(r, mapWindow, "mapWindow.");
  RegisterCollaborator(r, shortCutPlayer, "shortCutPlayer.");
  RegisterCollaborator(r, adsController, "adsController.");
  RegisterCollaborator(r, optionWindow, "optionWindow.");
}

// ---- shared queries ----

const NextGameCostInfo& GameController::GetNextGameCostInfo() const {
  const std::int32_t game = std::min(gameNth, NextGameCostInfo::MAX_GAME_NTH);
  Log::Info("gameNth = " + std::to_string(gameNth));
  Log::Info("NextGameCostInfo.MAX_GAME_NTH = " + std::to_string(NextGameCostInfo::MAX_GAME_NTH));
  Log::Info("game = " + std::to_string(game));
  return NextGameCostInfo::Select(nextGameCostInfos, gameNth, stageId);
}

const NextGameCostInfo& GameController::GetNextMukbangCostInfo() const {
  // Broadcast costs sit in the same table as stage costs, with STAGE_MUKBANG taking the place of a
  // stage id in the lookup.
  return NextGameCostInfo::Select(nextGameCostInfos, gameNth, NextGameCostInfo::STAGE_MUKBANG);
}

// Returns a copy, and an empty string for an unknown id, so a caller cannot tell a missing message
// from one whose text is empty. Use RequireMessage where the text must exist.
std::string GameController::GetMessage(std::string_view messageId) const {
  const MessageInfo* info = msgInfos.Find(messageId);
  return info == nullptr ? std::string() : info->message;
}

// The reference points into msgInfos and lasts only as long as that table entry does.
const std::string& GameController::RequireMessage(std::string_view messageId) const {
  const MessageInfo* info = msgInfos.Find(messageId);
  if (info == nullptr) throw std::runtime_error("message \"" + std::string(messageId) + "\" is not in Json/Messages");
  return info->message;
}

MissionInfo* GameController::GetEmployMissionInfo() {
  for (auto& [id, mission] : missionInfos) {
    // Either mark is enough: the mission type or the auto-avoid buff. The result points into
    // missionInfos, so changes made through it change the table's own record.
    if (mission.missionType == MissionInfo::MISSION_TYPE_EMPLOY ||
        mission.buffType == MissionInfo::BUFF_TYPE_AUTO_AVOID) {
      return &mission;
    }
  }
  return nullptr;
}

std::string GameController::GetCurrStageFoodName() const {
  // The stage number is padded to two digits: stage 3 asks for "stage03_food". An id missing from
  // the table gives an empty name.
  return GetMessage(Format("stage{0:D2}_food", {stageId}));
}

// The pointer refers to an element of inAppInfos and must not be kept across a reload of that
// list.
const InAppInfo* GameController::GetInAppInfo(std::string_view actionId) const {
  for (const InAppInfo& info : inAppInfos) {
    if (info.actionId == actionId) return &info;
  }
  return nullptr;
}

namespace {

// Shared bounds check for the three level lists, where the level itself is the index, so level 0
// reads slot 0. The order of the tests matters: negative values are rejected before the cast to an
// unsigned size, and the slot is touched only once the position is known to be inside the list. An
// empty slot counts as no record too.
template <class List>
const auto& RecordAt(const List& list, std::int32_t position, const char* what) {
  if (position < 0 || static_cast<std::size_t>(position) >= list.size() || !list[position]) {
    throw std::out_of_range(std::string(what) + " " + std::to_string(position) + " has no record (list of " +
                            std::to_string(list.size()) + ")");
  }
  return *list[position];
}

}  // namespace

const PlayerLevelInfo& GameController::playerLevelInfo() const {
  return RecordAt(playerLevelInfos, playerLevel, "main level");
}

const GemLevelInfo& GameController::gemLevelInfo() const { return RecordAt(gemLevelInfos, gemLevel, "gem level"); }

const MukbangLevelInfo& GameController::mukbangLevelInfo() const {
  return RecordAt(mukbangLevelInfos, mukbangLevel, "mukbang level");
}

const GuestInfo& GameController::guestInfo() const {
  // Guests count from 1, unlike the level lists: guest level 3 reads index 2, and 0 means nobody
  // is invited.
  if (guestLevel < 1 || static_cast<std::size_t>(guestLevel) > guestInfos.size()) {
    throw std::out_of_range("guest level " + std::to_string(guestLevel) + " has no record (guests: " +
                            std::to_string(guestInfos.size()) + ")");
  }
  return guestInfos[static_cast<std::size_t>(guestLevel - 1)];
}

// ---- helpers ----

Random& GameController::Rng() {
  Engine* engine = GetEngine();
  if (engine == nullptr) throw std::runtime_error("GameController: not in a scene (no random generator)");
  return engine->GetRandom();
}

const Resources& GameController::Res() const {
  Engine* engine = GetEngine();
  if (engine == nullptr) throw std::runtime_error("GameController: not in a scene (no resources)");
  return engine->GetResources();
}

std::int64_t GameController::SaturatingAdd(std::int64_t value, std::int64_t delta, std::string_view what) {
  std::int64_t result = 0;
  // The builtin reports overflow without the undefined behaviour of a signed addition that
  // overflows. Addition can overflow only in the direction of delta, so the sign of delta alone
  // picks the limit below.
  if (!__builtin_add_overflow(value, delta, &result)) return result;
  Log::Warning(std::string(what) + " saturated at its limit");
  return delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t GameController::SaturatingSub(std::int64_t value, std::int64_t amount, std::string_view what) {
  std::int64_t result = 0;
  if (!__builtin_sub_overflow(value, amount, &result)) return result;
  Log::Warning(std::string(what) + " saturated at its limit");
  // Subtracting a negative amount raises the value, so overflow then ends at the maximum; with a
  // positive amount it ends at the minimum.
  return amount < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int32_t GameController::SaturatingAdd32(std::int32_t value, std::int64_t delta, std::string_view what) {
  // The sum is made in 64 bits first and narrowed only after both range checks. For example,
  // 2147483000 + 1000 gives 2147484000, which is above 2147483647 and so becomes 2147483647.
  const std::int64_t wide = SaturatingAdd(value, delta, what);
  if (wide > std::numeric_limits<std::int32_t>::max()) {
    Log::Warning(std::string(what) + " saturated at its limit");
    return std::numeric_limits<std::int32_t>::max();
  }
  if (wide < std::numeric_limits<std::int32_t>::min()) {
    Log::Warning(std::string(what) + " saturated at its limit");
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(wide);
}

// Both products are deliberately kept in float, so the result carries float precision: 100 percent
// of 16777217 gives 16777216. Changing to double or integer arithmetic would change the amounts
// the game pays.
std::int64_t GameController::ApplyPercent(std::int32_t percent, std::int64_t amount) {
  const float q = static_cast<float>(percent) * 0.01f;
  const float r = q * static_cast<float>(amount);
  // In the default rounding mode a half goes to the even neighbour: 50 percent of 5 is 2.5 and
  // gives 2, while 50 percent of 7 is 3.5 and gives 4.
  const double rounded = std::nearbyint(static_cast<double>(r));
  // 2^63 is the first double past int64; converting it (or more) would be undefined.
  constexpr double kLimit = 9223372036854775808.0;
  if (rounded >= kLimit) {
    Log::Warning("percentage step saturated at the int64 limit");
    return std::numeric_limits<std::int64_t>::max();
  }
  // The comparison is strict here, unlike the upper one, because -2^63 itself fits in an int64.
  if (rounded < -kLimit) {
    Log::Warning("percentage step saturated at the int64 limit");
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(rounded);
}

void GameController::ShowError(std::string_view messageId) {
  if (errorMessageWindow != nullptr) errorMessageWindow->ShowMessage(GetMessage(messageId), {});
}

// Reached from KeepChange when a change throws StoreError. The values are restored and announced
// before the message opens, so the screen behind it already matches the restored state.
void GameController::OnSaveRefused(const std::string& problem) {
  Log::Error("the save could not be written (" + problem + "); the game goes back to what the save holds");
  ReloadFromSave();
  std::string message = GetMessage(SAVE_FAILED_MESSAGE_ID);
  // Covers both a missing table entry and an empty one, since GetMessage returns an empty string
  // for each.
  if (message.empty()) message = SAVE_FAILED_TEXT;
  if (errorMessageWindow != nullptr) errorMessageWindow->ShowMessage(message, {});
}

void GameController::ReadCountersFromSave(const GameDB& db) {
  moneyCount = db.LoadMoneyCount();
  gemCount = db.LoadGemCount();
  boosterCount = db.LoadBoosterCount();
  subscriberCount = db.LoadSubscriberCount();
  ticketCount = db.LoadTicketCount();
  // The main level is stored per stage, so stageId must be set before this runs; the other values
  // are read without a stage.
  playerLevel = db.LoadPlayerLevel(stageId);
  gemLevel = db.LoadGemLevel();
  mukbangLevel = db.LoadMukbangLevel();
  guestOpenLevel = db.LoadGuestOpenLevel();
}

// Catches only StoreError: a call before InitGame still throws the logic_error from DB.
bool GameController::ReadBackFromSave() {
  try {
    const GameDB& db = DB();
    ReadCountersFromSave(db);
    isAutoClickEnabled = db.LoadIsAutoClickEnabled();
    // Updates the existing records in place instead of rebuilding the map, so pointers handed out
    // by GetEmployMissionInfo stay valid.
    for (auto& [missionId, mission] : missionInfos) {
      mission.isClear = db.LoadIsMissionClear(missionId);
      mission.clearCount = db.LoadMissionClearCount(missionId);
    }
    return true;
  } catch (const StoreError& error) {
    Log::Error(std::string("the save cannot be read back either: ") + error.what());
    return false;
  }
}

void GameController::ReloadFromSave() {
  // The result is ignored on purpose of the flow: listeners are told either way, and
  // ReadBackFromSave has already logged a failure.
  ReadBackFromSave();
  // One call carries the whole set, and a listener picks out its part with Has. Money is 1 and
  // Gems is 2, so together they make 3, and Has(3, Gems) tests 3 & 2, which is not 0.
  changed.Invoke(GameChange::Money | GameChange::Gems | GameChange::Tickets | GameChange::Boosters |
                 GameChange::Subscribers | GameChange::MainLevel | GameChange::GemLevel | GameChange::MukbangLevel |
                 GameChange::Missions | GameChange::ShopItems);
}

void GameController::PlayBuySound() {
  if (gameActionController != nullptr) gameActionController->PlayBuy();
}

}  // namespace stall
