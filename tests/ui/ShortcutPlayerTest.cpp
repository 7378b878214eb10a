/*
 * Checks how a player of cut images steps through its start and ending sequences. A fixture builds
 * a hidden window with one image and configures the player with three start cuts and two ending
 * cuts; the tests then start a sequence and click through it. Passing the last start cut only
 * hides the window, while passing the last ending cut also raises the saved playthrough number and
 * requests a scene switch, which takes effect at the next frame.
 */
#include "ui/ShortcutPlayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

struct CutScene : UiGameFixture {
  CutScene() {
    // The ending loads this scene by name, so it has to be registered; an empty builder is enough
    // because only the name is checked.
    engine.engine().RegisterScene("StartScene", [](Scene&) {});
    Node& windowNode = Child(root(), "CutWindow", false);
    ImageAt(windowNode, "Cut").GetNode()->Hide();
    player = windowNode.AddComponent<ShortcutPlayer>();
    // Configure comes after the nodes are created because the settings refer to them by path from
    // the scene root.
    ConfigureFrom(*player, root(), windowNode,
                  {{"window", "CutWindow"},
                   {"cutImage", "CutWindow/Cut"},
                   {"startCuts", {"Cuts/start_01", "Cuts/start_02", "Cuts/start_03"}},
                   {"endingCuts", {"Cuts/ending_01", "Cuts/ending_02"}}});
    player->Init(game);
  }
  bool WindowShown() const { return player->window->IsActiveSelf(); }
  // Reads the image's own flag, not its state in the hierarchy, so it can tell a hidden image from
  // one that merely sits in a hidden window.
  bool ImageShown() const { return player->cutImage->GetNode()->IsActiveSelf(); }

  ShortcutPlayer* player = nullptr;
};

TEST(ShortcutPlayerTest, StartCutsStepThroughAndOnlyCloseTheWindow) {
  CutScene s;
  s.save.db().SaveGameNth(3);
  s.player->PlayStartCuts();
  EXPECT_TRUE(s.WindowShown());
  EXPECT_TRUE(s.ImageShown());
  EXPECT_EQ(s.player->shortcutType, ShortcutPlayer::ShortcutType::Start);
  EXPECT_EQ(s.player->CutCount(), 3);

  // Starting the sequence already shows the first cut, so two clicks are enough to see all three.
  std::vector<std::string> seen = {s.player->cutImage->sprite};
  for (int i = 0; i < 2; ++i) {
    s.player->OnCutClick();
    seen.push_back(s.player->cutImage->sprite);
  }
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(seen, (std::vector<std::string>{"Cuts/start_01", "Cuts/start_02", "Cuts/start_03"}));
  EXPECT_EQ(s.player->currIdx, 2);

  s.player->OnCutClick();
  // The index stops at the cut count, one past the last valid cut.
  EXPECT_EQ(s.player->currIdx, 3);
  EXPECT_FALSE(s.WindowShown());
  EXPECT_FALSE(s.ImageShown());
  EXPECT_EQ(s.save.db().LoadGameNth(), 3);
  EXPECT_FALSE(s.engine.engine().IsSceneSwitchPending());
}

TEST(ShortcutPlayerTest, PassingTheLastEndingCutRaisesThePlaythroughOnceAndLoadsTheTitle) {
  CutScene s;
  s.save.db().SaveGameNth(4);
  s.player->PlayEndingCuts();
  EXPECT_EQ(s.player->shortcutType, ShortcutPlayer::ShortcutType::Ending);
  EXPECT_EQ(s.player->cutImage->sprite, "Cuts/ending_01");
  s.player->OnCutClick();
  EXPECT_EQ(s.player->cutImage->sprite, "Cuts/ending_02");
  EXPECT_FALSE(s.engine.engine().IsSceneSwitchPending());

  s.player->OnCutClick();
  EXPECT_EQ(s.save.db().LoadGameNth(), 5);
  EXPECT_TRUE(s.engine.engine().IsSceneSwitchPending());
  // A second tap in the same frame, before the title scene loads, must not count the ending again.
  s.player->OnCutClick();
  EXPECT_EQ(s.save.db().LoadGameNth(), 5);

  s.engine.Frame();
  EXPECT_EQ(s.engine.scene().Name(), "StartScene");
}

// Without a sequence, a click must neither advance the index nor open the window.
TEST(ShortcutPlayerTest, ClicksWithNoSequencePlayingDoNothing) {
  CutScene s;
  s.player->OnCutClick();
  EXPECT_EQ(s.player->currIdx, 0);
  EXPECT_FALSE(s.WindowShown());
}

}  // namespace
}  // namespace stall::testing
