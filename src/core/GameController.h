// The hub of the game scene: the running game's state, its start-up and every economy rule.
// Only this class changes the counters, levels and flags; each operation saves what it changed at
// once, then says what changed (`changed`), which the display and the windows listen to. Nothing
// here polls or draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/AdsController.h"
#include "core/GameChange.h"
#include "core/GameWindow.h"
#include "core/Purchase.h"
#include "data/CharacterScriptInfo.h"
#include "data/GemLevelInfo.h"
#include "data/GuestInfo.h"
#include "data/InAppInfo.h"
#include "data/MessageInfo.h"
#include "data/MissionInfo.h"
#include "data/MukbangGuestScriptInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/MukbangPointInfo.h"
#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelInfo.h"
#include "data/StageInfo.h"
#include "data/SubscriberInfo.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/LayoutContext.h"
#include "engine/store/KeyValueStore.h"

namespace stall {

class GameDB;
class Resources;
class Random;
class SceneryController;
class GameActionController;
class FingerClicker;
class GameUIController;
class GameTimer;
class AttackerAvoidController;
class BoosterController;
class MukbangController;
class MessageWindow;
class Stage06SceneryController;
class CharacterScriptPlayer;
class ShortcutPlayer;
class PlayStats;

class GameController : public Component, public Configurable, public ActionSource {
 public:
  // The stage-6 missions whose clearing turns the stall into the total-bunsik shop.
  static constexpr std::array<std::string_view, 16> TOTAL_BUNSIK_MISSION_IDS = {
      "add_menu_01",    "add_menu_02",    "add_menu_03",        "add_menu_04",
      "add_menu_05",    "add_menu_06",    "add_menu_07",        "employ_alba_01",
      "employ_alba_02", "employ_alba_03", "employ_emo_01",      "employ_emo_02",
      "employ_emo_03",  "employ_delivery_01", "employ_delivery_02", "employ_delivery_03"};
  static constexpr std::string_view TOTAL_BUNSIK_NOTICE_ID = "total_bunsik_notice";
  static constexpr std::string_view TOTAL_BUNSIK_MISSION_ID = "shop_level_up";
  static constexpr std::string_view MUKBANG_LEVEL_MISSION_ID = "mukbang_level_50";
  static constexpr std::string_view START_SHORT_CUT_ID = "start";
  static constexpr std::string_view AD_PLACEMENT_ID = "rewardedVideo";
  // Shown when the save refuses a change; the text below stands in when the table lacks it.
  static constexpr std::string_view SAVE_FAILED_MESSAGE_ID = "save_write_failed";
  static constexpr std::string_view SAVE_FAILED_TEXT =
      "저장하지 못했어요. 저장 공간을 확인해 주세요.\n방금 한 일은 저장되지 않아 되돌렸어요.";

  // ---- state (read by anyone; written only by GameController) ----
  bool isClickerOff = false;
  StageInfo stageInfo;
  GemLevelInfo::List gemLevelInfos;
  PlayerLevelInfo::List playerLevelInfos;
  MukbangLevelInfo::List mukbangLevelInfos;
  std::vector<MukbangPointInfo> mukbangPointInfos;
  std::vector<SubscriberInfo> subscriberInfos;
  std::vector<GuestInfo> guestInfos;
  std::vector<InAppInfo> inAppInfos;
  std::vector<MukbangGuestScriptInfo> guestScriptInfos;
  MissionInfo::Map missionInfos;
  MessageInfo::Map msgInfos;
  CharacterScriptInfo::Map charScriptInfos;
  std::vector<NextGameCostInfo::Entry> nextGameCostInfos;
  std::int32_t gameNth = 1;
  std::int32_t stageId = 1;
  bool isClickerMode = false;
  bool isBoosterMode = false;
  bool isMukbangMode = false;
  bool isAutoAvoidMode = false;
  bool isHotMukbang = false;
  bool isAutoClickEnabled = true;
  std::int64_t moneyCount = 0;
  std::int64_t gemCount = 0;
  std::int32_t boosterCount = 0;
  std::int64_t subscriberCount = 0;
  std::int32_t ticketCount = 0;
  std::int32_t playerLevel = 0;
  std::int32_t gemLevel = 0;
  std::int32_t mukbangLevel = 0;
  std::int32_t guestLevel = 0;
  std::int32_t guestOpenLevel = 0;
  std::int32_t onAirCooltimeSpend = 0;

  // ---- collaborators (set by the scene layout, by field name) ----
  SceneryController* sceneryController = nullptr;
  GameActionController* gameActionController = nullptr;
  FingerClicker* fingerClicker = nullptr;
  GameUIController* gameUIController = nullptr;
  GameTimer* gameTimer = nullptr;
  PlayStats* playStats = nullptr;  // optional
  GameTimer* boosterTimer = nullptr;
  GameTimer* mukbangTimer = nullptr;
  AttackerAvoidController* attackAvoidController = nullptr;
  GameWindow* employWindow = nullptr;
  GameWindow* levelupWindow = nullptr;
  GameWindow* shopWindow = nullptr;
  GameWindow* missionWindow = nullptr;
  BoosterController* boosterController = nullptr;
  MukbangController* mukbangController = nullptr;
  MessageWindow* errorMessageWindow = nullptr;
  MessageWindow* okMessageWindow = nullptr;
  MessageWindow* noticeMessageWindow = nullptr;
  GameWindow* inviteWindow = nullptr;
  GameWindow* buffEmpWindow = nullptr;
  Stage06SceneryController* st06Controller = nullptr;
  CharacterScriptPlayer* charScriptPlayer = nullptr;
  GameWindow* mapWindow = nullptr;
  ShortcutPlayer* shortCutPlayer = nullptr;
  AdsController* adsController = nullptr;
  GameWindow* optionWindow = nullptr;

  GameDB* gameDB = nullptr;

  // What changed, once saved: the HUD, the windows and the stage's controllers listen (Init).
  Event<GameChange> changed;
  // Subscribes a listener once: a second Init does not double it. Listeners live as long as the
  // scene, as this object does, so none leaves.
  void ListenToChanges(const Event<GameChange>::Listener& listener) {
    changed.Remove(listener);
    changed.Add(listener);
  }

  // Registers itself as the scene's instance; the newest game scene's object wins.
  GameController();
  ~GameController() override;
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  // The game scene's GameController, or null when no game scene is loaded.
  static GameController* GetInstance();

  // Reads every collaborator reference by its field name.
  void Configure(const LayoutContext& layout) override;
  // Registers "OperationName" for each button/script operation and hands collaborators their prefixes.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

  // ---- start-up ----
  // First half of the start-up: save store, tables, scenery, and every collaborator's Init.
  void InitGame();
  // Reads the counters for stageId and loads every table for this stage and playthrough.
  void LoadGameInfo(GameDB& db, std::int32_t stageId);
  // Saved levels without a record become the nearest level of their table (saved, copy kept).
  void ClampLevelsToTables(GameDB& db);
  // Second half: the stage's opening script and cuts once, then tapping goes live.
  void StartGame();
  // Makes tapping live: timers on, clicker reset, attack countdown started.
  void StartClickerGame();

  // ---- shared queries ----
  // The cost record of the current stage and playthrough (last row past the table's end).
  const NextGameCostInfo& GetNextGameCostInfo() const;
  // The same playthrough's record for broadcasts.
  const NextGameCostInfo& GetNextMukbangCostInfo() const;
  // The message text of an id; empty when the table lacks it.
  std::string GetMessage(std::string_view messageId) const;
  // The text of an id that a format needs; throws naming the id when the table lacks it.
  const std::string& RequireMessage(std::string_view messageId) const;
  // The stage's first "Employ"/"AutoAvoid" mission in table order, or null.
  MissionInfo* GetEmployMissionInfo();
  // The message "stage{0:D2}_food" of the current stage.
  std::string GetCurrStageFoodName() const;
  // The first reward row of an action id, or null.
  const InAppInfo* GetInAppInfo(std::string_view actionId) const;
  // Current level records; throw std::out_of_range when the level is outside its list.
  const PlayerLevelInfo& playerLevelInfo() const;
  const GemLevelInfo& gemLevelInfo() const;
  const MukbangLevelInfo& mukbangLevelInfo() const;
  // The invited guest; throws std::out_of_range when no guest (or no such guest) is invited.
  const GuestInfo& guestInfo() const;

  // ---- click economy ----
  // A press from the clicker; ignored while a booster runs.
  void OnFingerClickerDown(bool isAutoClick);
  // A release from the clicker; ignored while a booster runs.
  void OnFingerClickerUp(bool isAutoClick);
  // One counted press on the tapping screen: money, gem roll, effects.
  void HandleClickerDown(bool isAutoClick);
  // One counted release on the tapping screen: the release animation.
  void HandleClickerUp(bool isAutoClick);
  // The money one tap earns now, through the whole buff chain.
  std::int64_t CalcClickMoneyCount() const;
  // Gems a lucky tap finds: uniform in [gemFindCountMin, gemFindCountMax].
  std::int32_t CalcClickGemCount();
  // One gem roll against a chance in percent.
  bool CheckGemLuck(float gemChance);
  // The tap buff percentage of a subscriber count (100 below the first threshold).
  std::int32_t CalcSubscriberBuff(std::int64_t subscribers) const;
  // The auto-click option; saved at once.
  void SetAutoClickEnable(bool isEnable);
  // The booster button: spends a booster and starts its run when allowed; silent refusals.
  void HandleBoosterClick();
  // One press / release of the running booster.
  void HandleBoosterClickDown();
  void HandleBoosterClickUp();
  // The booster's run is over.
  void OnBoosterFinished();
  // percent x 0.01 x amount in float32, nearest with ties to even; saturates at int64.
  static std::int64_t ApplyPercent(std::int32_t percent, std::int64_t amount);

  // ---- level-ups ----
  // Buys the next main level when affordable; silent otherwise.
  void OnMainLevelupClick();
  // Buys the next gem-luck level when affordable; silent otherwise.
  void OnGemLevelupClick();
  // The mukbang level-up button: buys, or shows "req_gem".
  void OnMukbangLevelUpButtonClick();
  // The mukbang buy itself; silent when unaffordable or at the top.
  void BuyMukbangLevelUp();
  // The first "MaxLevel" mission in table order, or null.
  static MissionInfo* FindMaxLevelMission(MissionInfo::Map& missions);

  // ---- the one purchase (GameControllerPurchase.cpp) ----
  // Checks the price (telling the player when short), pays, applies the change and clears every
  // mission it completes, all in one store transaction; then refreshes and plays the buy sound.
  // False when refused or when the save refused it (the game then holds what the save holds).
  bool Buy(const Purchase& purchase);

  // ---- missions and stages ----
  // Clears one mission, pays its gems, and shows the next-stage button when all are cleared.
  void HandleMissionCliear(MissionInfo& mission);
  // True when every mission of the stage is cleared (also with no missions).
  bool IsAllMissionClear() const;
  // The next-stage button: the ending on the last stage, else the map and the price question.
  void OnNextStageButtonClick();
  // Answer to the price question.
  void OnNextStageDialogResult(bool result);
  // Answer to the final question: pays and loads the next stage.
  void OnNextStageFinalDialogResult(bool result);
  // Stage 6 only: every total-bunsik mission cleared. Throws when the table lacks one.
  bool CheckTotalBunsikMissionClear() const;
  // Grants the total-bunsik reward once.
  void HandleTotalBunsik();
  // The total-bunsik notice.
  void ShowTotalbunsikMessage();

  // ---- rewarded adverts ----
  // The advert button: asks first.
  void OnAdButtonClick();
  // Answer to the advert question.
  void OnAdMsgResult(bool result);
  // The advert's outcome: grant the reward or explain.
  void OnAdResult(AdsController::Result result);

  // ---- employees, shop, broadcasts, attacks: added with those features ----

  // ---- attack-avoid outcomes (GameControllerAttack.cpp) ----
  static constexpr const char* AVOID_PENALTY_SCHEDULE = "avoid_penalty";
  static constexpr const char* RESTART_ATTACK_SCHEDULE = "restart_attack";
  // The countdown reached zero: the avoid sequence and the attacker's approach.
  void OnAttackTime();
  // A missed attack: controls hidden, failure animations, taps blocked for AVOID_PENALTY_TIME.
  void OnAvoidFail();
  // An avoided attack: the employee's dodge, a guard pause on stages 1 and 2, or a new countdown.
  void OnAvoidSuccess();
  // "avoid_penalty" is over: taps count again and a new countdown starts.
  void OnPaneltyDoneTime(float gameTime);
  // "restart_attack" is over: taps count again, the streamer taps, a new countdown starts.
  void OnAvoidSuccessDone(float gameTime);
  // Registers the operations above under prefix (called from RegisterActions).
  void RegisterAttackActions(ActionRegistry& registry, const std::string& prefix);

  // ---- employees, buff employees and the shop (GameControllerEmploy.cpp, GameControllerShop.cpp) ----
  // The employee button: the buff-employee window on the last stage, else the employee window.
  void OnEmployNavButtonClick();
  // Hires the stage's employee for gems and turns auto-avoid on; silent when short or already hired.
  void OnEmployBuyClick(std::string_view missionId);
  // One more buff employee of a type; "req_money" when short, nothing past five hires.
  void OnBuffEmpBuyButtonClick(std::string_view empType, std::int32_t empLevel);
  // A type's next level; "req_money" when short, nothing at the top level.
  void OnBuffEmpUpgradeButtonClick(std::string_view empType);
  // 0 off the last stage; else the highest cleared level of the type, or 1.
  std::int32_t GetCurrentBuffEmpLevel(std::string_view empType) const;
  // The type's record in effect (level 3, 2, then a hired level 1), or null when never hired.
  MissionInfo* GetLastBuffEmpMissionInfo(std::string_view empType);
  // Buys a shop item; silent when short or already bought, "req_buy_auto_level" for auto-avoid below 20.
  void OnShopItemBuyClick(MissionInfo& mission);
  // One booster for SHOP_BOOSTER_GEM_COST gems; silent when short.
  void HandleBoosterBuy();
  // EXCHANGE_GEM gems for EXCHANGE_MONEY won; "req_gem" when short.
  void OnShopExchangeClick();
  // As many tickets as gems; "req_gem" when short, nothing for a count below 1.
  void OnShopTicketBuyClick(std::int32_t ticket);
  // The item's description: the message "shop_<missionId>", empty when there is none.
  std::string GetShopDetailMessage(const MissionInfo& ms) const;
  // Registers the operations above under prefix (called from RegisterActions).
  void RegisterEmployActions(ActionRegistry& registry, const std::string& prefix);
  void RegisterShopActions(ActionRegistry& registry, const std::string& prefix);

  // ---- broadcasts: on air, guests, plates into subscribers (GameControllerMukbang.cpp) ----
  // The cool-time schedule on mukbangTimer and the subscriber mission.
  static constexpr std::string_view ON_AIR_COOLTIME_SCHEDULE = "on_air_cooltime";
  static constexpr std::string_view SUBSCRIBER_MISSION_ID = "subscriber_1000";
  static constexpr std::string_view GUEST_LEVEL_MISSION_ID = "guest_level_15";
  // The on-air button: a broadcast once the cool time is over, else the hot-mukbang question.
  void OnOnAirButtonClick();
  // Answer to the hot-mukbang question: a hot broadcast for two tickets, or "req_ticket".
  void OnHotAirResult(bool result);
  // Pays one ticket (two when hot) and opens the broadcast screen; refuses silently when short.
  void ReadyMukbang(bool isHot);
  // Invites a guest: silent when locked, "req_invite_ticket" / "req_money" when short.
  void OnInviteButtonClick(const GuestInfo& guest);
  // The broadcast screen's start button: the countdown begins and taps go to the plates.
  void HandleMukbangStartClick();
  // The end of the countdown: plates into points into subscribers, then the result window.
  void HandleMukbangCountdownDone();
  // The back button, from any phase of a broadcast: back to tapping, a new cool time.
  void HandleMukbangExit();
  // A new 120-second cool time on mukbangTimer, from 0.
  void StartMukbangCoolTimer();
  // Removes the cool-time schedule; the seconds already spent are kept.
  void StopMukbangCoolTimer();
  // One second of cool time: the gauge follows.
  void OnOnAirTimer(float gameTime);
  // The points of a broadcast: the first matching band, times the invited guest's buff (truncated).
  std::int32_t CalcPoint(std::int32_t plateCount) const;
  // point x 100, saturating at the int32 limits.
  static std::int32_t CalcNewSubCount(std::int32_t point);
  // Shows or hides the stage title; the attack-avoid controls stay hidden.
  void SetGameVisible(bool visible);
  // Registers the operations above under prefix (called from RegisterActions).
  void RegisterMukbangActions(ActionRegistry& registry, const std::string& prefix);

 private:
  // Runs one change of the save. When the save refuses it (a full disk, a lost file), the game's
  // values go back to what the save holds, the player is told, and false comes back: the caller
  // stops there, so the screen never shows what the save does not keep.
  template <class Change>
  bool KeepChange(Change&& change) {
    try {
      change();
      return true;
    } catch (const StoreError& error) {
      OnSaveRefused(error.what());
      return false;
    }
  }
  void OnSaveRefused(const std::string& problem);
  // Money, gems, boosters, subscribers, tickets and the levels of this stage, as the save holds them.
  void ReadCountersFromSave(const GameDB& db);
  // Counters, levels, options and mission flags read again from the save; false when it cannot be read.
  bool ReadBackFromSave();
  // ReadBackFromSave, and the screen refreshed.
  void ReloadFromSave();

  // ---- inside the purchase's transaction (GameControllerPurchase.cpp) ----
  // Tells the player what is short, or true when the price is met.
  bool CanPay(const Purchase& purchase);
  // What a saved purchase changed: its own changes, the price's parts, the missions it cleared.
  static GameChange WhatChanged(const Purchase& purchase, bool clearedAny);
  // Takes the price from the counters and saves the parts that are not 0.
  void Pay(const Purchase& purchase);
  // Sets and saves one mission's cleared flag and adds and saves its gems; shows nothing.
  void ClearMission(MissionInfo& mission);
  // Clears, once, every uncleared mission whose condition the levels and counts now meet (the
  // top main, mukbang and guest levels, the subscribers, a fifth hire, the total-bunsik set).
  struct MissionsCleared {
    bool any = false;
    bool totalBunsik = false;  // the total-bunsik reward was one of them
  };
  MissionsCleared ClearCompletedMissions();
  // ClearCompletedMissions as one change of its own, told and shown; true when any cleared.
  bool SettleCompletedMissions();
  // At the start, once the windows are set up: settles the missions met in the save, so no save
  // a kill, a refusal or an import leaves behind is a dead end.
  void RepairMissions();
  // The paid changes whose price is checked in more than one place.
  Purchase NextStagePurchase();
  Purchase MukbangLevelUp(const MukbangLevelInfo& next, std::string_view shortOfGems);
  // The stage-6 stall, windows and notice of a total-bunsik reward just granted.
  void ShowTotalBunsikReward();
  // The level of a level list's last record (0 for an empty list).
  template <class List>
  static std::int32_t TopLevel(const List& list) {
    return list.empty() || !list.back() ? 0 : list.back()->level;
  }
  // The save of a started game; throws when InitGame has not run yet.
  GameDB& DB() const;
  // Registers an operation that is refused, with a warning, until InitGame has run: a button or a
  // script may reach it in the frame between the scene's load and its start.
  void RegisterOperation(ActionRegistry& registry, const std::string& name, std::function<void(const ActionArgs&)> action);
  // The engine's generator and resources; throw when the node is outside a scene.
  Random& Rng();
  const Resources& Res() const;
  // Adds with saturation at the type's limits, logging a warning when it clamps.
  static std::int64_t SaturatingAdd(std::int64_t value, std::int64_t delta, std::string_view what);
  static std::int32_t SaturatingAdd32(std::int32_t value, std::int64_t delta, std::string_view what);
  // value - amount held at the int64 limits with a warning: a negative table price must not overflow.
  static std::int64_t SaturatingSub(std::int64_t value, std::int64_t amount, std::string_view what);
  void ShowError(std::string_view messageId);
  void PlayBuySound();

  static inline GameController* instance = nullptr;
};

}  // namespace stall
