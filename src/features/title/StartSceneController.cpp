/*
 * Settles at launch which playthrough the save is in, prepares or marks playthrough 1 where that
 * is needed, and then offers either the start button or the continue and restart pair. Start fixes
 * gameNth and isGameNthInitOk first; the availability queries, the Refresh methods and the click
 * handlers read that pair, so both must be final before a button is shown. Continue and restart
 * ask through a popup whose answer goes to a result handler, which prepares a playthrough and
 * loads the game scene. The recovery mark stays in the store until the player answers the notice.
 */
#include "features/title/StartSceneController.h"

#include <stdexcept>

#include "core/GameLogics.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/widgets/Button.h"
#include "presentation/CameraRatioFixer.h"
#include "core/SoundPlayer.h"
#include "save/GameDB.h"
#include "save/SaveBackupKeeper.h"
#include "save/SaveKeys.h"
#include "ui/BackupText.h"
#include "engine/widgets/PopupWindow.h"

namespace stall {

// The music player may be absent, so Start tests the pointer before use; the four buttons are
// taken by reference.
void StartSceneController::Configure(const LayoutContext& layout) {
  bgmPlayer = layout.OptionalComponentRef<SoundPlayer>("bgmPlayer");
  titleImage = &layout.ComponentRef<Button>("titleImage");
  startButton = &layout.ComponentRef<Button>("startButton");
  continueButton = &layout.ComponentRef<Button>("continueButton");
  restartButton = &layout.ComponentRef<Button>("restartButton");
}

void StartSceneController::RegisterActions(ActionRegistry& registry, const std::string& prefix) {
  registry.Register(prefix + "OnTitleImageClick", [this](const ActionArgs&) { OnTitleImageClick(); });
  registry.Register(prefix + "OnStartButtonClick", [this](const ActionArgs&) { OnStartButtonClick(); });
  registry.Register(prefix + "OnContinueButtonClick", [this](const ActionArgs&) { OnContinueButtonClick(); });
  registry.Register(prefix + "OnRestartButtonClick", [this](const ActionArgs&) { OnRestartButtonClick(); });
  // The name is built once and captured by value, because the handler runs long after this call's
  // locals are gone.
  const std::string continueResult = prefix + "OnContinueWarningResult";
  registry.Register(continueResult, [this, continueResult](const ActionArgs& args) {
    OnContinueWarningResult(static_cast<std::int32_t>(ActionRegistry::IntArg(args, 0, continueResult)));
  });
  const std::string restartResult = prefix + "OnRestartWarningResult";
  registry.Register(restartResult, [this, restartResult](const ActionArgs& args) {
    OnRestartWarningResult(static_cast<std::int32_t>(ActionRegistry::IntArg(args, 0, restartResult)));
  });
  if (titleImage) registry.RegisterNode(prefix + "titleImage", titleImage->GetNode());
  if (startButton) registry.RegisterNode(prefix + "startButton", startButton->GetNode());
  if (continueButton) registry.RegisterNode(prefix + "continueButton", continueButton->GetNode());
  if (restartButton) registry.RegisterNode(prefix + "restartButton", restartButton->GetNode());
}

// Without an engine there is neither a device nor a screen size to work with, so nothing is done.
void StartSceneController::Awake() {
  Engine* engine = GetEngine();
  if (!engine) return;
  engine->GetDevice().KeepScreenAwake(true);
  CameraRatioFixer::FixRatio(GetScene()->MainCamera(), engine->ScreenSize());
}

void StartSceneController::Start() {
  GameDB& gameDB = GameDB::GetInstance();
  // Called ahead of every write this method makes, so it works on the save before the title
  // changes it.
  gameDB.KeepSessionBackup();
  // Read before InitGameNth can wipe the mark; the local value carries it to the notice at the
  // end.
  const bool saveRecovered = gameDB.LoadBool(DBKEY_IS_SAVE_RECOVERED, false);
  gameNth = gameDB.LoadGameNth();
  // Has to come before the next load: a stored 0 becomes 1 with its prepared mark, so the block
  // for an unprepared first playthrough is then passed over.
  if (gameNth < 1) KeepAsFirstPlaythrough(gameDB);
  isGameNthInitOk = gameDB.LoadGameNthInitOk(gameNth);
  bool tellRecovered = saveRecovered;
  // Only playthrough 1 is prepared without asking. With gameNth 2 and no mark the flag stays
  // false, and the player chooses between continue and restart.
  if (!isGameNthInitOk && gameNth == 1) {
    const auto keys = gameDB.Store().ListKeys();
    if (!keys || !SaveKeys::HoldsProgress(*keys)) {
      GameLogics::InitGameNth(1, false);
    } else if (const auto keptAs = gameDB.Store().KeepCopy()) {
      Log::Warning("the save holds progress but not the mark of a prepared playthrough; it was kept as " + *keptAs +
                   " and a fresh game starts");
      // Runs only after KeepCopy has given back a name, so the old progress is held elsewhere
      // before the save is prepared anew.
      GameLogics::InitGameNth(1, false);
      tellRecovered = true;
    } else {
      // Nowhere to keep a copy: nothing is emptied, the game goes on from what the save holds.
      Log::Warning("the save holds progress but not the mark of a prepared playthrough; it is kept as it is");
      // The number and its mark go in under one transaction: a number of 1 stored without the mark
      // would bring the next launch back into this block.
      StoreTransaction transaction(gameDB.Store());
      gameDB.SaveGameNth(1);
      gameDB.SaveGameNthInitOk(1, true);
      transaction.Commit();
    }
    // Each branch above ends with playthrough 1 prepared, so the flag is set without reading the
    // store again.
    isGameNthInitOk = true;
    // The start wiped the mark; keep it until the player has seen the notice.
    if (tellRecovered) gameDB.SaveBool(DBKEY_IS_SAVE_RECOVERED, true);
  }
  SoundPlayer::Init();
  // Must precede the notice below, since RequireMessage throws for an id that the table lacks.
  messageInfos = MessageInfo::Load(GetEngine()->GetResources());
  if (bgmPlayer) bgmPlayer->PlayBackgroundSound();
  RefreshContinueButton();
  RefreshStartButton();
  RefreshRestartButton();
  if (tellRecovered) ShowSaveRecoveredNotice();
}

// For a gameNth of 1 or more this is the exact opposite of the two queries below: 2 without the
// mark gives false here and true there, 2 with the mark the reverse. A 0 without the mark would
// satisfy none of them, hence the correction in Start.
bool StartSceneController::IsStartUIAvailable() const { return gameNth == 1 || isGameNthInitOk; }

bool StartSceneController::IsContinueUIAvailable() const { return gameNth >= 2 && !isGameNthInitOk; }

bool StartSceneController::IsRestartUIAvailable() const { return gameNth >= 2 && !isGameNthInitOk; }

void StartSceneController::KeepAsFirstPlaythrough(GameDB& gameDB) {
  Log::Warning("the save's playthrough number is " + std::to_string(gameNth) +
               "; it is read as playthrough 1 and the rest of the save is kept");
  StoreTransaction transaction(gameDB.Store());
  gameDB.SaveGameNth(1);
  gameDB.SaveGameNthInitOk(1, true);
  transaction.Commit();
  // The member follows the store, because Start uses gameNth right after this call to read the
  // mark.
  gameNth = 1;
}

void StartSceneController::ShowWhen(Button* button, bool visible) {
  if (button) button->GetNode()->SetActive(visible);
}

void StartSceneController::RefreshStartButton() { ShowWhen(startButton, IsStartUIAvailable()); }

void StartSceneController::RefreshContinueButton() { ShowWhen(continueButton, IsContinueUIAvailable()); }

void StartSceneController::RefreshRestartButton() { ShowWhen(restartButton, IsRestartUIAvailable()); }

void StartSceneController::LoadGameScene() { GetEngine()->LoadScene("GameScene"); }

// The picture acts as a second start button under the same condition, so a click on it does
// nothing while continue and restart are on offer.
void StartSceneController::OnTitleImageClick() {
  if (IsStartUIAvailable()) LoadGameScene();
}

void StartSceneController::OnStartButtonClick() {
  if (IsStartUIAvailable()) LoadGameScene();
}

void StartSceneController::OnContinueButtonClick() {
  // Tested here as well as in the button's visibility, since the handler is also registered as an
  // action of its own.
  if (gameNth <= 1 || isGameNthInitOk) return;
  ShowWarning("이어하기", "continue_game_warning", &StartSceneController::OnContinueWarningResult);
}

void StartSceneController::OnRestartButtonClick() {
  if (gameNth <= 1 || isGameNthInitOk) return;
  ShowWarning("처음부터", "restart_warning", &StartSceneController::OnRestartWarningResult);
}

void StartSceneController::OnContinueWarningResult(std::int32_t result) {
  if (result != static_cast<std::int32_t>(WarningAnswer::Yes)) return;
  // Preparing comes before the scene load, so the game scene opens on a ready save. The waiting
  // number is kept, say 2, whereas a restart goes back to 1.
  GameLogics::InitGameNth(gameNth, true);
  LoadGameScene();
}

void StartSceneController::OnRestartWarningResult(std::int32_t result) {
  if (result != static_cast<std::int32_t>(WarningAnswer::Yes)) return;
  GameLogics::InitGameNth(1, false);
  LoadGameScene();
}

// The reference points into messageInfos, so it holds only until that table is loaded again.
const std::string& StartSceneController::RequireMessage(std::string_view messageId) const {
  const MessageInfo* info = messageInfos.Find(messageId);
  if (!info) throw std::runtime_error("message \"" + std::string(messageId) + "\" is not in the message table");
  return info->message;
}

// One popup serves both questions: the handler comes in as a member pointer and gets the answer as
// a number, just as the registered result actions pass it. The callback holds this, so the
// controller must still be alive when the player answers.
void StartSceneController::ShowWarning(std::string_view title, std::string_view messageId,
                                       void (StartSceneController::*onResult)(std::int32_t)) {
  const std::string& message = RequireMessage(messageId);
  PopupWindow::Show(*GetScene(), "WarningDialog", title, message, [this, onResult](PopupWindow::ResultType result) {
    (this->*onResult)(static_cast<std::int32_t>(result));
  });
}

void StartSceneController::ShowSaveRecoveredNotice() {
  const std::string& message = RequireMessage(SAVE_RECOVERED_MESSAGE_ID);
  KeyValueStore& store = GameDB::GetInstance().Store();
  const SaveLimits limits = SaveLimits::FromTables(GetEngine()->GetResources());
  const auto backup = SaveBackupKeeper::NewestGood(store, limits);
  if (!backup) {
    // A statement, not a question: one OK.
    PopupWindow::Show(*GetScene(), "NoticeDialog", message, [](PopupWindow::ResultType) {
      GameDB::GetInstance().Store().Delete(DBKEY_IS_SAVE_RECOVERED);
    });
    return;
  }
  // Before a fresh start the newest good backup is offered; No keeps the fresh start.
  const std::string question = message + "\n가장 최근 백업으로 되돌릴까요?\n" + BackupText::Row(*backup);
  // The callback gets its own copies of the id and the limits, because this method has returned by
  // the time the player answers.
  const std::string id = backup->info.id;
  PopupWindow::Show(*GetScene(), "WarningDialog", question, [this, id, limits](PopupWindow::ResultType result) {
    KeyValueStore& save = GameDB::GetInstance().Store();
    // Deleted before the restore and for every answer, so a restore that fails does not bring the
    // notice back.
    save.Delete(DBKEY_IS_SAVE_RECOVERED);
    if (result != PopupWindow::ResultType::Yes) return;
    try {
      SaveBackupKeeper::Restore(save, id, limits);
    } catch (const std::runtime_error& error) {
      Log::Warning(std::string("the backup could not be restored (") + error.what() + "); the fresh start stays");
      return;
    }
    // Loading the title again runs Start on the restored entries, so the playthrough, its mark and
    // the buttons are worked out afresh.
    GetEngine()->LoadScene("StartScene");
  });
}

}  // namespace stall
