// Employees: the stage's auto-avoid employee of stages 1 to 5 and the buff employees of the last stage.
// Every hire is one purchase (GameControllerPurchase.cpp): it pays, counts and clears together.
#include <string>

#include "core/GameConst.h"
#include "core/GameController.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "play/AttackerAvoidController.h"
#include "play/GameActionController.h"
#include "save/GameDB.h"
#include "ui/CharacterScriptPlayer.h"

namespace stall {

// Sells employees for gems or money and tells which buff-employee level is in force. A purchase
// runs its checks first, then changes and saves the counts inside KeepChange with the commit as
// the last step, and touches windows, sound and scenery only when KeepChange returns true. Buff
// employees are held as one mission per type and level: a hire raises the count on all levels of
// its type, while an upgrade clears the next level. The tap income reads these same missions.
void GameController::OnEmployNavButtonClick() {
  if (stageId == GameConst::MAX_STAGE_ID) {
    if (buffEmpWindow) buffEmpWindow->OpenWindow();
  } else if (employWindow) {
    employWindow->OpenWindow();
  }
}

void GameController::OnEmployBuyClick(std::string_view missionId) {
  MissionInfo& mission = missionInfos.At(missionId);
  Purchase hire;
  hire.gems = mission.costGem;
  // Hired once per stage: a second hire would take the gems again for nothing.
  hire.allowed = [&mission] { return !mission.isClear; };
  hire.clears = &mission;
  hire.changes = GameChange::Employee;
  hire.shown = [this] {
    isAutoAvoidMode = true;
    if (employWindow) employWindow->CloseWindow();
    if (attackAvoidController) attackAvoidController->SetUIVisible(false);
    // The employee takes over at once, the attack whose buttons are up included.
    if (attackAvoidController) attackAvoidController->EndAttackAsAvoided();
    if (gameActionController) gameActionController->PlayAutoAvoidBuy();
  };
  if (!Buy(hire)) return;
  if (charScriptPlayer) charScriptPlayer->Play(Format("st{0:D2}_employ_hello", {stageId}), {});
}

void GameController::OnBuffEmpBuyButtonClick(std::string_view empType, std::int32_t empLevel) {
  MissionInfo& mission = missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, empLevel));
  if (mission.clearCount >= MissionInfo::BUFF_EMP_MAX_COUNT) return;
  Purchase hire;
  hire.money = mission.costMoney;
  hire.shortOfMoney = "req_money";
  hire.apply = [this, empType] {
    for (std::int32_t level = 1; level <= MissionInfo::BUFF_EMP_MAX_LEVEL; ++level) {
      MissionInfo& levelMission = missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level));
      levelMission.clearCount = SaturatingAdd32(levelMission.clearCount, 1, "buff employee count");
      DB().SaveMissionClearCount(levelMission.missionId, levelMission.clearCount);
    }
  };
  // The fifth hire completes the mission of the level whose button made it.
  if (mission.clearCount + 1 == MissionInfo::BUFF_EMP_MAX_COUNT) hire.clears = &mission;
  // Only the window keeps upgrades behind the fifth hire; a script or an old save can clear them
  // first, and then this hire is the one that completes the total-bunsik set.
  hire.changes = GameChange::BuffEmployees;
  Buy(hire);
}

void GameController::OnBuffEmpUpgradeButtonClick(std::string_view empType) {
  const std::int32_t level = GetCurrentBuffEmpLevel(empType);
  if (level >= MissionInfo::BUFF_EMP_MAX_LEVEL) return;
  MissionInfo& mission = missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level + 1));
  Purchase upgrade;
  upgrade.money = mission.costMoney;
  upgrade.shortOfMoney = "req_money";
  upgrade.clears = &mission;
  upgrade.changes = GameChange::BuffEmployees;
  Buy(upgrade);
}

// Gives 0 away from the last stage. On it, 1 is also the answer when no level is clear, so the
// result does not prove that anyone was hired; GetLastBuffEmpMissionInfo returns null in that
// case.
std::int32_t GameController::GetCurrentBuffEmpLevel(std::string_view empType) const {
  if (stageId != GameConst::MAX_STAGE_ID) return 0;
  for (std::int32_t level = MissionInfo::BUFF_EMP_MAX_LEVEL; level >= 1; --level) {
    if (missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level)).isClear) return level;
  }
  return 1;
}

MissionInfo* GameController::GetLastBuffEmpMissionInfo(std::string_view empType) {
  for (std::int32_t level = MissionInfo::BUFF_EMP_MAX_LEVEL; level >= 1; --level) {
    MissionInfo& mission = missionInfos.At(MissionInfo::GetBuffEmpMissionId(empType, level));
    // Level 1 is in effect from the first hire although it is cleared only at the last one, the
    // same rule BuffEmpBest applies to ids ending in 01. Higher levels carry the hire count too,
    // so for them only isClear tells.
    const bool inEffect = level == 1 ? mission.clearCount > 0 : mission.isClear;
    if (inEffect) return &mission;
  }
  return nullptr;
}

void GameController::RegisterEmployActions(ActionRegistry& r, const std::string& prefix) {
  // The handlers run after this method has returned, when the caller's string may be gone, so they
  // capture a copy.
  const std::string p = prefix;
  RegisterOperation(r, p + "OnEmployNavButtonClick", [this](const ActionArgs&) { OnEmployNavButtonClick(); });
  RegisterOperation(r, p + "OnEmployBuyClick",
             [this, p](const ActionArgs& a) { OnEmployBuyClick(ActionRegistry::TextArg(a, 0, p + "OnEmployBuyClick")); });
  RegisterOperation(r, p + "OnBuffEmpBuyButtonClick", [this, p](const ActionArgs& a) {
    const std::string action = p + "OnBuffEmpBuyButtonClick";
    const std::int64_t level = ActionRegistry::IntArg(a, 1, action);
    // Checked while still 64 bits wide: after the cast, 4294967297 would pass for level 1.
    // OnBuffEmpBuyButtonClick builds a mission id from the level without a range check of its own.
    if (level < 1 || level > MissionInfo::BUFF_EMP_MAX_LEVEL) {
      throw ActionError(action + ": level " + std::to_string(level) + " is outside 1 to 3");
    }
    OnBuffEmpBuyButtonClick(ActionRegistry::TextArg(a, 0, action), static_cast<std::int32_t>(level));
  });
  RegisterOperation(r, p + "OnBuffEmpUpgradeButtonClick", [this, p](const ActionArgs& a) {
    OnBuffEmpUpgradeButtonClick(ActionRegistry::TextArg(a, 0, p + "OnBuffEmpUpgradeButtonClick"));
  });
}

}  // namespace stall
