/*
 * Builds a JSON snapshot of the running game for the simulator and passes a script's answer to a
 * popup. BuildStateLine finds the scene's GameController or, failing that, its
 * StartSceneController, and small helpers turn each object into one JSON value. The JSON type
 * keeps insertion order, so the order of the assignments is the order of the keys in the output.
 * Most helpers accept null and then write the same keys with neutral values, so a script can read
 * a field without first asking whether its object exists.
 */
#include "app/sim/StateLine.h"

#include "app/sim/ScriptValues.h"
#include "core/GameController.h"
#include "features/title/StartSceneController.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Button.h"
#include "play/AttackerAvoidController.h"
#include "play/BoosterController.h"
#include "play/MukbangController.h"
#include "ui/CharacterScriptPlayer.h"
#include "engine/widgets/MessageWindow.h"
#include "engine/widgets/PopupWindow.h"
#include "ui/ShortcutPlayer.h"

namespace stall {

namespace {

using Json = nlohmann::ordered_json;

// Each read that does not fit is expected to throw StoreError, which leads on to the next type;
// any other exception leaves the function. A store that cannot list its keys gives the same empty
// object as one that has none.
Json StoreJson(const KeyValueStore& store) {
  Json values = Json::object();
  const auto keys = store.ListKeys();
  if (!keys) return values;
  for (const std::string& key : *keys) {
    // The store does not say a key's type; the first read that fits it wins.
    try {
      values[key] = store.GetLong(key);
      continue;
    } catch (const StoreError&) {
    }
    try {
      values[key] = store.GetInt(key);
      continue;
    } catch (const StoreError&) {
    }
    try {
      values[key] = store.GetBool(key);
    } catch (const StoreError&) {
      // A key that fits none of the three reads stays in the list as null, so its presence can
      // still be seen.
      values[key] = nullptr;
    }
  }
  return values;
}

// A missing button counts as not visible, and the short circuit keeps its node from being asked
// for.
bool Visible(const Button* button) { return button && button->GetNode()->IsActiveInHierarchy(); }

Json StartSceneJson(const StartSceneController& title) {
  Json j;
  j["gameNth"] = title.gameNth;
  j["isGameNthInitOk"] = title.isGameNthInitOk;
  j["startButton"] = Visible(title.startButton);
  j["continueButton"] = Visible(title.continueButton);
  j["restartButton"] = Visible(title.restartButton);
  return j;
}

Json GameControllerJson(const GameController& gc) {
  Json j;
  j["gameNth"] = gc.gameNth;
  j["stageId"] = gc.stageId;
  j["moneyCount"] = gc.moneyCount;
  j["gemCount"] = gc.gemCount;
  j["boosterCount"] = gc.boosterCount;
  j["ticketCount"] = gc.ticketCount;
  j["subscriberCount"] = gc.subscriberCount;
  j["playerLevel"] = gc.playerLevel;
  j["gemLevel"] = gc.gemLevel;
  j["mukbangLevel"] = gc.mukbangLevel;
  j["guestLevel"] = gc.guestLevel;
  j["guestOpenLevel"] = gc.guestOpenLevel;
  j["onAirCooltimeSpend"] = gc.onAirCooltimeSpend;
  j["isClickerMode"] = gc.isClickerMode;
  j["isBoosterMode"] = gc.isBoosterMode;
  j["isMukbangMode"] = gc.isMukbangMode;
  j["isAutoAvoidMode"] = gc.isAutoAvoidMode;
  j["isHotMukbang"] = gc.isHotMukbang;
  j["isAutoClickEnabled"] = gc.isAutoClickEnabled;
  j["isClickerOff"] = gc.isClickerOff;
  return j;
}

Json MissionsJson(const GameController& gc) {
  // A default Json is null, so starting from an object makes an empty mission list print as {}.
  Json j = Json::object();
  for (const auto& [id, mission] : gc.missionInfos) {
    j[id] = Json{{"isClear", mission.isClear}, {"clearCount", mission.clearCount}};
  }
  return j;
}

// Without a window this gives open false and two empty strings, the same shape as for a real one.
Json WindowJson(const MessageWindow* window) {
  Json j;
  j["open"] = window && window->IsOpen();
  j["title"] = window ? window->TitleText() : std::string();
  j["message"] = window ? window->MessageText() : std::string();
  return j;
}

Json WindowsJson(const GameController& gc) {
  Json j = Json::object();
  j["errorMessageWindow"] = WindowJson(gc.errorMessageWindow);
  j["okMessageWindow"] = WindowJson(gc.okMessageWindow);
  j["noticeMessageWindow"] = WindowJson(gc.noticeMessageWindow);
  // The dot is part of one flat key, not a nested object. The player is tested first because its
  // window is reached through it.
  j["charScriptPlayer.charMessageWindow"] =
      WindowJson(gc.charScriptPlayer ? gc.charScriptPlayer->charMessageWindow : nullptr);
  return j;
}

Json PopupsJson(Scene& scene) {
  // Starts as an array so that a scene without open popups prints [] and not null.
  Json list = Json::array();
  for (PopupWindow* popup : PopupWindow::OpenPopups(scene)) {
    Json j;
    j["name"] = popup->Name();
    j["title"] = popup->TitleText();
    j["message"] = popup->MessageText();
    list.push_back(j);
  }
  return list;
}

Json ShortcutJson(const ShortcutPlayer* player) {
  Json j;
  // The enum is written as its number, and 0 also stands for a missing player.
  j["shortcutType"] = player ? static_cast<std::int32_t>(player->shortcutType) : 0;
  j["currIdx"] = player ? player->currIdx : 0;
  j["cutCount"] = player ? player->CutCount() : 0;
  return j;
}

Json CharScriptJson(const CharacterScriptPlayer* player) {
  Json j;
  j["currScriptIdx"] = player ? player->currScriptIdx : 0;
  j["lineCount"] = player ? player->LineCount() : 0;
  return j;
}

Json MukbangJson(const MukbangController* controller) {
  Json j;
  j["mukbangTime"] = FloatJson(controller ? controller->mukbangTime : 0.0f);
  j["clickCount"] = controller ? controller->clickCount : 0;
  j["plateReqClickCount"] = controller ? controller->plateReqClickCount : 0;
  j["emptyPlates"] = controller ? controller->GetEmptyPlateCount() : 0;
  return j;
}

Json AttackAvoidJson(const AttackerAvoidController* controller) {
  Json j;
  j["attackInterval"] = controller ? controller->attackInterval : 0;
  j["attackTimerTime"] = controller ? controller->attackTimerTime : 0;
  return j;
}

Json BoosterJson(const BoosterController* booster) {
  Json j;
  j["isBoosterRunning"] = booster && booster->IsBoosterRunning();
  j["currTick"] = booster ? booster->currTick : 0;
  j["tickTotal"] = booster ? booster->tickTotal : 0;
  return j;
}

}  // namespace

// Expects no particular state: with no current scene the name is empty, popups is [], and the keys
// that depend on a controller are left out, while frame, time, store and log are still written.
Json BuildStateLine(Engine& engine, const KeyValueStore& store, std::vector<std::string> log) {
  Json state;
  Scene* scene = engine.CurrentScene();
  state["scene"] = scene ? scene->Name() : std::string();
  state["frame"] = engine.Clock().frame;
  state["time"] = FloatJson(engine.Clock().time);
  // The search starts at the scene's root and covers its children; both pointers belong to the
  // scene and are used only within this call.
  const GameController* gc = scene ? scene->Root().GetComponentInChildren<GameController>() : nullptr;
  const StartSceneController* title = scene ? scene->Root().GetComponentInChildren<StartSceneController>() : nullptr;
  // A GameController takes precedence: the title's state is written only in a scene without one.
  if (gc) {
    state["gameController"] = GameControllerJson(*gc);
    state["missions"] = MissionsJson(*gc);
  } else if (title) {
    state["startSceneController"] = StartSceneJson(*title);
  }
  state["store"] = StoreJson(store);
  // Stands apart from the first gc block to keep windows after store in the key order.
  if (gc) state["windows"] = WindowsJson(*gc);
  state["popups"] = scene ? PopupsJson(*scene) : Json::array();
  if (gc) {
    state["shortCutPlayer"] = ShortcutJson(gc->shortCutPlayer);
    state["charScriptPlayer"] = CharScriptJson(gc->charScriptPlayer);
    state["mukbangController"] = MukbangJson(gc->mukbangController);
    state["attackAvoidController"] = AttackAvoidJson(gc->attackAvoidController);
    state["boosterController"] = BoosterJson(gc->boosterController);
  }
  // The log was taken by value, so its lines can be moved into the JSON without touching the
  // caller's list.
  state["log"] = std::move(log);
  return state;
}

// The popup's result type is passed on as a plain number, which AnswerNewestPopup casts back; an
// unknown word gives nothing instead of a default answer.
std::optional<std::int32_t> ParsePopupAnswer(std::string_view word) {
  const auto type = ParsePopupResultType(word);
  if (!type) return std::nullopt;
  return static_cast<std::int32_t>(*type);
}

void AnswerNewestPopup(Scene& scene, std::int32_t answer) {
  // The list is read as oldest first, so its last entry is the popup to answer. If OpenPopups
  // changed its order, scripts would answer the wrong one.
  const std::vector<PopupWindow*> popups = PopupWindow::OpenPopups(scene);
  if (popups.empty()) throw ScriptError("no popup is open in scene " + scene.Name());
  PopupWindow* newest = popups.back();
  // None is what the back panel answers; every other answer is a result button's.
  if (answer == static_cast<std::int32_t>(PopupResultType::None)) newest->OnWindowPanelClick();
  else newest->OnResultButtonClick(static_cast<PopupResultType>(answer));
}

}  // namespace stall
