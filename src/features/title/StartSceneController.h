// The title scene: prepares playthrough 1 on first launch, shows start, or continue and restart
// after a finished playthrough, and loads the game scene. Writes the save store only through
// GameLogics; knows nothing of the game scene's objects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/MessageInfo.h"
#include "engine/ActionRegistry.h"
#include "engine/Component.h"
#include "engine/LayoutContext.h"
#include "save/GameDB.h"

namespace stall {

class Button;
class GameDB;
class SoundPlayer;

class StartSceneController : public Component, public Configurable, public ActionSource {
 public:
  // The popup answers the warnings care about (PopupWindow's result types).
  enum class WarningAnswer : std::int32_t { None = 0, Yes = 1, No = 2 };

  // Set by the program when a damaged save was kept aside and a fresh one started; the title
  // tells the player once and then removes it. Survives the playthrough start until seen.
  static constexpr std::string_view DBKEY_IS_SAVE_RECOVERED = GameDB::DBKEY_IS_SAVE_RECOVERED;
  static constexpr std::string_view SAVE_RECOVERED_MESSAGE_ID = "save_recovered";

  SoundPlayer* bgmPlayer = nullptr;
  Button* titleImage = nullptr;
  Button* startButton = nullptr;
  Button* continueButton = nullptr;
  Button* restartButton = nullptr;
  std::int32_t gameNth = 1;
  bool isGameNthInitOk = false;
  MessageInfo::Map messageInfos;

  // Reads "bgmPlayer" (optional), "titleImage", "startButton", "continueButton", "restartButton".
  void Configure(const LayoutContext& layout) override;
  // Registers the four button handlers and the two warning results; the buttons for inspect.
  void RegisterActions(ActionRegistry& registry, const std::string& prefix) override;

  // Keeps the screen awake and fixes the picture to 16:9.
  void Awake() override;
  // Prepares playthrough 1 when needed, loads the messages, plays the music, shows the buttons,
  // and tells of a recovered save. A playthrough number below 1 is read as 1 (with a warning),
  // keeping the rest of the save. A save with progress but no prepared mark is copied aside first
  // (and the player told), or kept as it is where the store keeps no copies.
  void Start() override;

  // gameNth is 1 or its playthrough is prepared.
  bool IsStartUIAvailable() const;
  // A later playthrough is waiting to be prepared.
  bool IsContinueUIAvailable() const;
  bool IsRestartUIAvailable() const;
  void RefreshStartButton();
  void RefreshContinueButton();
  void RefreshRestartButton();
  // Loads "GameScene" (at the end of the frame).
  void LoadGameScene();

  void OnTitleImageClick();
  void OnStartButtonClick();
  // Asks with "continue_game_warning"; Yes prepares the next playthrough keeping money, gems, tickets.
  void OnContinueButtonClick();
  // Asks with "restart_warning"; Yes starts again from playthrough 1.
  void OnRestartButtonClick();
  // Only Yes (1) acts.
  void OnContinueWarningResult(std::int32_t result);
  void OnRestartWarningResult(std::int32_t result);

 private:
  // The message of an id; throws naming the id when the table lacks it.
  const std::string& RequireMessage(std::string_view messageId) const;
  // The yes/no card titled after the button that asked.
  void ShowWarning(std::string_view title, std::string_view messageId,
                   void (StartSceneController::*onResult)(std::int32_t));
  // "save_recovered" on the one-OK card; any answer removes the mark.
  void ShowSaveRecoveredNotice();
  static void ShowWhen(Button* button, bool visible);
  // For a playthrough number below 1, which no title button answers: marks playthrough 1 as
  // prepared and leaves every other entry as it is.
  void KeepAsFirstPlaythrough(GameDB& gameDB);
  // Any entry but the recovery mark: a first start must not empty it unseen.
};

}  // namespace stall
