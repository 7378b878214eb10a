/*
 * Builds an invite window by hand on the UI fixture and checks the guest lines it makes, their
 * locked and offered looks, and an invitation sent from a line's button. Each test creates its own
 * InviteScene, sets fields on the game, and calls Init before reading a line, since Init is what
 * turns the guest table into lines. State passes from the game's guestOpenLevel and guest records
 * into labels and node flags at Init, OpenWindow or Refresh. A button press sends it back the
 * other way, into the game's levels and counts.
 */
#include "features/broadcast/InviteWindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/broadcast/InviteBox.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// The window with its container and a template line carrying every part of a guest line.
struct InviteScene : UiGameFixture {
  // The guest table is filled first, then the nodes are created, and only then are the components
  // configured, because their settings name nodes by path from the root.
  InviteScene() {
    const char* names[] = {"김먹보", "박쩝쩝", "이후루룩", "최매워", "정단짠"};
    for (std::int32_t level = 1; level <= 5; ++level) {
      GuestInfo guest;
      guest.level = level;
      guest.guestName = names[level - 1];
      guest.guestJob = "직업" + std::to_string(level);
      // Level 1 costs 5,000,000 and level 5 costs 25,000,000. The buff below runs from 110 to 150
      // and is shown as a percentage.
      guest.costMoney = 5000000LL * level;
      // Only the top guest takes two tickets, so both "x1" and "x2" can be checked.
      guest.costTicket = level < 5 ? 1 : 2;
      guest.buff = 100 + 10 * level;
      game->guestInfos.push_back(guest);
    }
    Node& windowNode = Child(root(), "InviteWindow");
    Node& window = Child(windowNode, "Window", false);
    Child(window, "Lines");
    Node& line = Child(window, "Line", false);
    // Half size differs from the 1.0 expected of the finished lines, so a line that merely kept
    // the template's scale would fail.
    line.scale = Vec3{0.5f, 0.5f, 0.5f};
    // This is the grid's origin: the second column falls at -100 + 300 = 200 and the second row at
    // 200 - 100 = 100.
    line.position = Vec3{-100.0f, 200.0f, 0.0f};
    ImageAt(line, "GuestImage");
    Child(line, "NoGuestImage");
    Child(line, "Lock");
    LabelAt(line, "Title");
    LabelAt(line, "Desc");
    LabelAt(Child(line, "TicketBox"), "Count");
    ButtonAt(line, "InviteButton");
    auto* box = line.AddComponent<InviteBox>();
    const std::string base = "InviteWindow/Window/Line/";
    ConfigureFrom(*box, root(), line,
                  {{"guestImage", base + "GuestImage"}, {"noGuestImage", base + "NoGuestImage"},
                   {"lockImage", base + "Lock"}, {"titleLabel", base + "Title"}, {"descLabel", base + "Desc"},
                   {"ticketBox", base + "TicketBox"}, {"ticketLabel", base + "TicketBox/Count"},
                   {"inviteButton", base + "InviteButton"}});
    invite = windowNode.AddComponent<InviteWindow>();
    ConfigureFrom(*invite, root(), windowNode,
                  {{"window", "InviteWindow/Window"}, {"templInviteBox", "InviteWindow/Window/Line"},
                   {"inviteBoxContainer", "InviteWindow/Window/Lines"},
                   {"columns", 2}, {"columnSpacing", 300}, {"lineSpacing", 100}});
    game->inviteWindow = invite;
    // MAX_LEVEL is static and outlives the scene, so each scene sets it again to match its five
    // guests.
    GuestInfo::MAX_LEVEL = 5;
    game->errorMessageWindow = nullptr;
  }
  Node& Line(std::size_t i) { return *root().Find("InviteWindow/Window/Lines")->Child(i); }
  std::string TextOf(std::size_t i, const char* part) { return Line(i).Find(part)->GetComponent<Label>()->Text(); }
  // Reads the node's own flag, not its ancestors', so the answer does not depend on the window
  // being open.
  bool Shown(std::size_t i, const char* part) { return Line(i).Find(part)->IsActiveSelf(); }

  InviteWindow* invite = nullptr;
};

TEST(InviteWindowTest, BuildsOneLinePerGuestInTableOrderAndRemovesTheTemplate) {
  InviteScene s;
  s.invite->Init(s.game);
  // Stops the test on a wrong count, because the loop below indexes five boxes.
  ASSERT_EQ(s.invite->inviteBoxes.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.invite->inviteBoxes[i]->guestInfo.level, static_cast<std::int32_t>(i + 1));
    EXPECT_EQ(s.invite->inviteBoxes[i]->GetNode(), &s.Line(i));
    EXPECT_TRUE(s.Line(i).IsActiveSelf());
    EXPECT_FLOAT_EQ(s.Line(i).scale.x, 1.0f);
  }
  // Two columns 300 apart, rows 100 apart from the template's place.
  EXPECT_FLOAT_EQ(s.Line(1).position.x, 200.0f);
  EXPECT_FLOAT_EQ(s.Line(2).position.x, -100.0f);
  EXPECT_FLOAT_EQ(s.Line(2).position.y, 100.0f);
  // A removed node goes at the end of the frame, so one frame has to run before the template can
  // be expected gone.
  s.engine.Frame();
  EXPECT_EQ(s.root().Find("InviteWindow/Window/Line"), nullptr);
}

// A line is locked when its level is above guestOpenLevel + 1. With 3, level 4 is open and level 5
// locked; with 5 there is no further guest and nothing is locked.
TEST(InviteWindowTest, GuestsOpenOneLevelAboveTheHighestInvited) {
  struct Case {
    std::int32_t openLevel;
    std::vector<bool> locked;  // levels 1 to 5
  };
  const Case cases[] = {
      {0, {false, true, true, true, true}},
      {3, {false, false, false, false, true}},
      {5, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openLevel);
    InviteScene s;
    s.game->guestOpenLevel = c.openLevel;
    s.invite->Init(s.game);
    s.invite->OpenWindow();
    for (std::size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i + 1);
      const bool locked = c.locked[i];
      EXPECT_EQ(s.invite->inviteBoxes[i]->IsLocked(), locked);
      EXPECT_EQ(s.Shown(i, "GuestImage"), !locked);
      EXPECT_EQ(s.Shown(i, "NoGuestImage"), locked);
      EXPECT_EQ(s.Shown(i, "Lock"), locked);
      EXPECT_EQ(s.Shown(i, "TicketBox"), !locked);
      // Locked lines have empty texts, so emptiness has to equal the locked flag.
      EXPECT_EQ(s.TextOf(i, "Title").empty(), locked);
      EXPECT_EQ(s.TextOf(i, "Desc").empty(), locked);
    }
  }
}

TEST(InviteWindowTest, AnOfferedLineShowsNameLevelJobPriceBuffAndTickets) {
  InviteScene s;
  // Opens all five lines (4 + 1), so the top guest's ticket count can be read too.
  s.game->guestOpenLevel = 4;
  s.invite->Init(s.game);
  EXPECT_EQ(s.TextOf(0, "Title"), "김먹보 <size=80%>(Lv.01)\n<size=80%>직업1");
  EXPECT_EQ(s.TextOf(0, "Desc"), "₩ 5,000,000\n(구독자수 <color=#B9F673>110% <color=#FFFFFF>버프)");
  EXPECT_EQ(s.TextOf(0, "TicketBox/Count"), "x1");
  EXPECT_EQ(s.TextOf(4, "TicketBox/Count"), "x2");
  EXPECT_EQ(s.Line(2).Find("GuestImage")->GetComponent<Image>()->sprite, "GuestIcons/window_guest_lv_03");
  s.game->isHotMukbang = true;
  s.invite->Refresh();
  EXPECT_EQ(s.TextOf(0, "TicketBox/Count"), "x1") << "a hot broadcast does not change a guest's tickets";
}

TEST(InviteWindowTest, ANewlyOpenedGuestShowsAtTheNextOpening) {
  InviteScene s;
  s.invite->Init(s.game);
  ASSERT_TRUE(s.invite->inviteBoxes[1]->IsLocked());
  // Changed after Init has already filled the lines, so level 2 keeps its empty title until
  // OpenWindow fills them again.
  s.game->guestOpenLevel = 1;
  EXPECT_TRUE(s.TextOf(1, "Title").empty()) << "lines show their state as of the last opening";
  s.invite->OpenWindow();
  EXPECT_FALSE(s.TextOf(1, "Title").empty());
}

TEST(InviteWindowTest, TheLinesButtonInvitesThroughGameControllerWhichClosesTheWindow) {
  InviteScene s;
  // Enough for one level 1 invitation with something left over: 3 - 1 = 2 tickets and 6,000,000 -
  // 5,000,000 = 1,000,000 won.
  s.game->ticketCount = 3;
  s.game->moneyCount = 6000000;
  s.invite->Init(s.game);
  s.invite->OpenWindow();
  s.Line(1).Find("InviteButton")->GetComponent<Button>()->Press();  // locked: nothing
  EXPECT_EQ(s.game->guestLevel, 0);
  EXPECT_TRUE(s.invite->window->IsActiveSelf());
  s.Line(0).Find("InviteButton")->GetComponent<Button>()->Press();
  EXPECT_EQ(s.game->guestLevel, 1);
  EXPECT_EQ(s.game->ticketCount, 2);
  EXPECT_EQ(s.game->moneyCount, 1000000);
  EXPECT_EQ(s.game->guestOpenLevel, 1);
  EXPECT_FALSE(s.invite->window->IsActiveSelf());
}

}  // namespace
}  // namespace stall::testing
