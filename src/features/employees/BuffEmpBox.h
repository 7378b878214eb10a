// One buff-employee type in the buff-employee window: hires so far or the upgrade step, the level
// names, the price and buff, and the hire or upgrade button. Display only; presses go to
// GameController, which checks the money and refuses itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"

namespace stall {

class ButtonController;
class GameController;
class Label;
class MissionInfo;

class BuffEmpBox : public Component, public Configurable, public ActionSource {
 public:
  Label* titleLabel = nullptr;
  Label* levelLabel = nullptr;
  Label* descLabel = nullptr;
  Label* detailLabel = nullptr;
  ButtonController* buyButtonController = nullptr;
  ButtonController* upgradeButtonController = nullptr;

  // Set by Refresh.
  std::string empType;
  std::int32_t empLevel = 0;
  const MissionInfo* msInfo = nullptr;
  GameController* gameController = nullptr;

  // Stores the game the presses go to.
  void Init(GameController* gameController);
  // One more employee of this type at its current level.
  void OnBuyButtonClick();
  // This type's next level.
  void OnUpgradeButtonClick();
  // Fills the box for the hiring phase (fewer than five hired), the upgrading phase or the top level.
  // nextInfo is the next level's record, null at the top level.
  void Refresh(const std::string& empType, std::int32_t empLevel, const MissionInfo& msInfo,
               const MissionInfo* nextInfo);

  // Keys: titleLabel, levelLabel, descLabel, detailLabel, buyButtonController, upgradeButtonController.
  void Configure(const LayoutContext& layout) override;
  // "OnBuyButtonClick", "OnUpgradeButtonClick"; its labels and buttons as nodes.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

 private:
  GameController& Game() const;
  std::string Message(const std::string& id) const;
};

}  // namespace stall
