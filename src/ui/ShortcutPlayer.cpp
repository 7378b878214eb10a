/*
 * Steps through a list of sprite paths, one tap at a time. Both starters go through Play, which
 * copies the list and shows its first cut; OnCutClick then advances currIdx until ShowNextCut
 * finds it past the end and clears isPlaying_. After that, start cuts hide the image and window,
 * while ending cuts store the next playthrough number and load the title.
 */
#include "ui/ShortcutPlayer.h"

#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "save/GameDB.h"

namespace stall {

void ShortcutPlayer::Init(GameController* controller) { gameController = controller; }

void ShortcutPlayer::PlayStartCuts() { Play(startCuts, ShortcutType::Start); }

void ShortcutPlayer::PlayEndingCuts() { Play(endingCuts, ShortcutType::Ending); }

void ShortcutPlayer::Play(const std::vector<std::string>& sequence, ShortcutType type) {
  if (window) window->Show();
  cuts = sequence;
  currIdx = 0;
  shortcutType = type;
  isPlaying_ = true;
  ShowNextCut();
}

void ShortcutPlayer::OnCutClick() {
  // Taps after the end (two in one frame, before the title loads) must not end the sequence twice.
  if (!isPlaying_) return;
  ++currIdx;
  ShowNextCut();
}

void ShortcutPlayer::ShowNextCut() {
  // An empty list ends at once, as 0 < 0 is false: empty ending cuts go straight to FinishEnding.
  if (currIdx < CutCount()) {
    if (cutImage) {
      cutImage->sprite = cuts[static_cast<std::size_t>(currIdx)];
      cutImage->GetNode()->Show();
    }
    return;
  }
  isPlaying_ = false;
  // Nothing is hidden on this path, so the last cut is still up when the title is requested.
  if (shortcutType == ShortcutType::Ending) {
    FinishEnding();
    return;
  }
  if (cutImage) cutImage->GetNode()->Hide();
  if (window) window->Hide();
}

void ShortcutPlayer::FinishEnding() {
  GameDB& db = GameDB::GetInstance();
  const std::int32_t gameNth = db.LoadGameNth();
  // Adding 1 to the largest int32 would be undefined overflow.
  if (gameNth == std::numeric_limits<std::int32_t>::max()) {
    Log::Warning("ShortcutPlayer: gameNth is at its limit and stays " + std::to_string(gameNth));
  } else {
    db.SaveGameNth(gameNth + 1);
  }
  Engine* engine = GetEngine();
  if (!engine) throw std::runtime_error("ShortcutPlayer: not in a scene, cannot load StartScene");
  engine->LoadScene("StartScene");
}

void ShortcutPlayer::Configure(const LayoutContext& layout) {
  window = &layout.NodeRef("window");
  cutImage = &layout.ComponentRef<Image>("cutImage");
  startCuts = layout.TextList("startCuts");
  endingCuts = layout.TextList("endingCuts");
}

void ShortcutPlayer::RegisterActions(ActionRegistry& r, const std::string& prefix) {
  r.Register(prefix + "PlayStartCuts", [this](const ActionArgs&) { PlayStartCuts(); });
  r.Register(prefix + "PlayEndingCuts", [this](const ActionArgs&) { PlayEndingCuts(); });
  r.Register(prefix + "OnCutClick", [this](const ActionArgs&) { OnCutClick(); });
  // Configure must have run by now, or the two nodes go unregistered.
  if (window) r.RegisterNode(prefix + "window", window);
  if (cutImage) r.RegisterNode(prefix + "cutImage", cutImage->GetNode());
}

}  // namespace stall
