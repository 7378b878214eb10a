/*
 * Checks the mission window, which shows one line per mission group with a title and a check mark.
 * A scene turns a table of missions into game data and builds the window, its container and a
 * template line. Init then makes the lines from the template, and OpenWindow updates their marks
 * and shows the window. Tests read the lines through the container, so Init has to run before any
 * line is looked up.
 */
#include "features/missions/MissionWindow.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/missions/MissionBox.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// Rows with the same group number form one group, and the last of them decides the line's check
// mark.
struct MissionRow {
  const char* id;
  std::int32_t group;
  const char* groupName;
  bool isClear;
};

// The window with its container and a template line (scaled, as a layout might leave it).
struct MissionScene : UiGameFixture {
  explicit MissionScene(const std::vector<MissionRow>& rows) {
    for (const MissionRow& row : rows) {
      MissionInfo info;
      info.missionId = row.id;
      info.missionGroupNo = row.group;
      info.missionGroupName = row.groupName;
      info.isClear = row.isClear;
      game->missionInfos.Insert(row.id, info);
    }
    // Starts hidden, so a test can tell whether Init or OpenWindow made it visible.
    Node& windowNode = Child(root(), "MissionWindow", false);
    Child(windowNode, "Container");
    Node& templateNode = Child(windowNode, "TemplateLine", false);
    // Half size, so a line that kept the template's scale would fail the check for 1.0 after Init.
    templateNode.scale = Vec3{0.5f, 0.5f, 0.5f};
    LabelAt(templateNode, "Title");
    Child(templateNode, "Check");
    auto* box = templateNode.AddComponent<MissionBox>();
    ConfigureFrom(*box, root(), templateNode,
                  {{"titleLabel", "MissionWindow/TemplateLine/Title"}, {"checkIcon", "MissionWindow/TemplateLine/Check"}});
    window = windowNode.AddComponent<MissionWindow>();
    ConfigureFrom(*window, root(), windowNode,
                  {{"window", "MissionWindow"},
                   {"missionBoxContainer", "MissionWindow/Container"},
                   {"templateMissionBox", "MissionWindow/TemplateLine"}});
  }
  // Counts from 0 in the order of the container's children; valid only after Init and for an
  // existing line.
  Node& Line(std::size_t i) { return *root().Find("MissionWindow/Container")->Child(i); }
  std::string Title(std::size_t i) { return Line(i).Find("Title")->GetComponent<Label>()->Text(); }
  bool Checked(std::size_t i) { return Line(i).Find("Check")->IsActiveSelf(); }

  MissionWindow* window = nullptr;
};

const std::vector<MissionRow> kThreeGroups = {
    {"a1", 1, "첫 장사", true},  {"a2", 1, "첫 장사", false},  // earlier clear, last not: no mark
    {"b1", 2, "단골", false},    {"b2", 2, "단골", true},      // last clear: mark
    {"c1", 3, "대박", false},
};

// Each entry pairs a group number with a mission. Group 1 gives a2 and not a1, although a1 is the
// clear one.
TEST(MissionWindowTest, GroupsAreRepresentedByTheirLastMission) {
  MissionScene s(kThreeGroups);
  const auto groups = MissionWindow::ComputeGroupRepresentatives(s.game->missionInfos);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].first, 1);
  EXPECT_EQ(groups[0].second->missionId, "a2");
  EXPECT_EQ(groups[1].second->missionId, "b2");
  EXPECT_EQ(groups[2].second->missionId, "c1");
}

TEST(MissionWindowTest, InitBuildsOneLinePerGroupAndDropsTheTemplate) {
  MissionScene s(kThreeGroups);
  s.window->Init(s.game);
  ASSERT_EQ(s.window->missionBoxes.size(), 3u);
  // The title is the group number, a dot and the group name: group 2 named 단골 gives "2.단골".
  EXPECT_EQ(s.Title(0), "1.첫 장사");
  EXPECT_EQ(s.Title(1), "2.단골");
  EXPECT_EQ(s.Title(2), "3.대박");
  EXPECT_FALSE(s.Checked(0));
  EXPECT_TRUE(s.Checked(1));
  EXPECT_FALSE(s.Checked(2));
  EXPECT_FLOAT_EQ(s.Line(0).scale.x, 1.0f);
  // The template is inactive, so each copy has to be switched on.
  EXPECT_TRUE(s.Line(0).IsActiveSelf());
  EXPECT_FALSE(s.window->window->IsActiveSelf()) << "building the lines does not open the window";
  // The lookup comes after a frame, so the test asks only that the template is gone by then, not
  // at once after Init.
  s.engine.Frame();
  EXPECT_EQ(s.root().Find("MissionWindow/TemplateLine"), nullptr);
}

TEST(MissionWindowTest, ClearingShowsOnlyOnTheNextOpening) {
  MissionScene s(kThreeGroups);
  s.window->Init(s.game);
  // Changes the game's own mission after the lines were built; the mark stays off until OpenWindow
  // reads it again.
  s.game->missionInfos.At("c1").isClear = true;
  EXPECT_FALSE(s.Checked(2));
  s.window->OpenWindow();
  EXPECT_TRUE(s.Checked(2));
  EXPECT_TRUE(s.window->window->IsActiveSelf());
  s.window->CloseWindow();
  EXPECT_FALSE(s.window->window->IsActiveSelf());
}

// Groups 1 and 3 still give two lines in Init, but OpenWindow throws for the missing 2. The window
// has to stay hidden, so the marks must be updated before it is shown.
TEST(MissionWindowTest, AGapInTheGroupNumbersAbandonsTheOpening) {
  MissionScene s({{"a1", 1, "A", true}, {"c1", 3, "C", false}});
  s.window->Init(s.game);
  ASSERT_EQ(s.window->missionBoxes.size(), 2u);
  EXPECT_THROW(s.window->OpenWindow(), std::runtime_error);
  EXPECT_FALSE(s.window->window->IsActiveSelf());
}

}  // namespace
}  // namespace stall::testing
