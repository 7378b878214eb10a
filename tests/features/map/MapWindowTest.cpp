/*
 * Builds a map window with six icons in code, sets the game's stage and missions, and checks which
 * marks each icon shows. Each test makes a scene of its own, fills the game, calls Init and then
 * OpenWindow, and reads the icons back as five-letter strings. The marks are worked out on opening
 * or by Refresh, so a change to the game shows only after one of these calls.
 */
#include "features/map/MapWindow.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/map/MapIcon.h"
#include "ui/UiGameFixture.h"

namespace stall::testing {
namespace {

// Six icons with every mark, as the layout places them along the route.
struct MapScene : UiGameFixture {
  MapScene() {
    Node& windowNode = Child(root(), "MapWindow");
    Node& window = Child(windowNode, "Window", false);
    nlohmann::json icons = nlohmann::json::array();
    for (int s = 1; s <= 6; ++s) {
      const std::string name = "Stall0" + std::to_string(s);
      Node& iconNode = Child(window, name);
      for (const char* part : {"Park", "Check", "Question", "Food", "Name"}) Child(iconNode, part);
      const std::string base = "MapWindow/Window/" + name + "/";
      ConfigureFrom(*iconNode.AddComponent<MapIcon>(), root(), iconNode,
                    {{"stageId", s}, {"park", base + "Park"}, {"checkIcon", base + "Check"},
                     {"questionIcon", base + "Question"}, {"foodIcon", base + "Food"}, {"stageLabel", base + "Name"}});
      // Pushed in stage order, so the first entry of the list is the icon of stage 1.
      icons.push_back("MapWindow/Window/" + name);
    }
    map = windowNode.AddComponent<MapWindow>();
    ConfigureFrom(*map, root(), windowNode, {{"window", "MapWindow/Window"}, {"mapIcons", icons}});
  }
  // m1 is clear either way and m2 only with allClear, so false leaves exactly one mission open.
  void Missions(bool allClear) {
    for (const char* id : {"m1", "m2"}) {
      MissionInfo info;
      info.missionId = id;
      info.isClear = allClear || std::string(id) == "m1";
      game->missionInfos.Insert(id, info);
    }
  }
  // "PCQFN" for the shown marks of an icon: park, check, question, food, name ('-' when hidden).
  std::string Marks(int stage) {
    // The result is used without a check, so stage must be 1 to 6.
    Node* icon = root().Find("MapWindow/Window/Stall0" + std::to_string(stage));
    std::string marks;
    const char* parts[] = {"Park", "Check", "Question", "Food", "Name"};
    // With only the question mark hidden this gives "PC-FN"; the position of a letter never
    // shifts.
    for (int i = 0; i < 5; ++i) marks += icon->Find(parts[i])->IsActiveSelf() ? "PCQFN"[i] : '-';
    return marks;
  }

  MapWindow* map = nullptr;
};

// On stage 3, icons 1 and 2 are passed, 3 is current and 4 is next. Clearing the last mission
// changes two icons: 3 gains its check, and 4 turns from a question mark into food and name.
TEST(MapWindowTest, StageThreeWithMissionsLeftAndWithEveryMissionClear) {
  struct Case {
    bool allClear;
    std::vector<std::string> marks;  // icons 1 to 6
  };
  const Case cases[] = {
      {false, {"-C-FN", "-C-FN", "P--FN", "--Q--", "--Q--", "--Q--"}},
      {true, {"-C-FN", "-C-FN", "PC-FN", "---FN", "--Q--", "--Q--"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allClear);
    MapScene s;
    s.game->stageId = 3;
    s.Missions(c.allClear);
    s.map->Init(s.game);
    s.map->OpenWindow();
    EXPECT_TRUE(s.map->window->IsActiveSelf());
    for (int stage = 1; stage <= 6; ++stage) EXPECT_EQ(s.Marks(stage), c.marks[stage - 1]) << "icon " << stage;
  }
}

// Runs both ends of the route: at stage 1 there is no icon before the current one, at stage 6 none
// after it to reveal.
TEST(MapWindowTest, TheLastStageHasNoNextIconAndTheFirstNoPassedOne) {
  MapScene s;
  s.game->stageId = 1;
  s.map->Init(s.game);  // no missions: every mission counts as clear
  s.map->OpenWindow();
  EXPECT_EQ(s.Marks(1), "PC-FN");
  EXPECT_EQ(s.Marks(2), "---FN");
  EXPECT_EQ(s.Marks(3), "--Q--");
  s.game->stageId = 6;
  // The window stays open here, so Refresh alone has to bring in the new stage.
  s.map->Refresh();
  EXPECT_EQ(s.Marks(5), "-C-FN");
  EXPECT_EQ(s.Marks(6), "PC-FN");
}

TEST(MapWindowTest, ShowsItsStateAsOfItsLastOpeningAndClosesOnRequest) {
  MapScene s;
  s.game->stageId = 3;
  s.Missions(false);
  s.map->Init(s.game);
  s.map->OpenWindow();
  // The missions change while the window is open; icon 4 keeps its question mark until the next
  // opening.
  for (auto& [id, mission] : s.game->missionInfos) mission.isClear = true;
  EXPECT_EQ(s.Marks(4), "--Q--");
  s.map->CloseWindow();
  EXPECT_FALSE(s.map->window->IsActiveSelf());
  s.map->OpenWindow();
  EXPECT_EQ(s.Marks(4), "---FN");
}

}  // namespace
}  // namespace stall::testing
