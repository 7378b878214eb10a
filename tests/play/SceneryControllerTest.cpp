// The stall's scenery: the stage's background and front layer at their depths, the shop objects
// of bought items, and stage 6's foods, buff employees (the delivery character changing with its
// level) and the total-bunsik decoration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "engine/Node.h"
#include "engine/widgets/Sprite.h"
#include "play/SceneryController.h"
#include "play/Stage06SceneryController.h"
#include "support/TestEngine.h"

namespace stall::testing {
namespace {

// How many active children of parent are named name.
int ShownNamed(const Node& parent, const std::string& name) {
  int count = 0;
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    const Node* child = parent.Child(i);
    // A destroyed node can still be in the child list until a frame has passed, so it is left out
    // here explicitly.
    count += child->Name() == name && child->IsActiveSelf() && !child->IsDestroyed() ? 1 : 0;
  }
  return count;
}

// Makes a hidden node whose sprite is called after it. Copies keep the name, so the tests can tell
// which template an object came from, and being hidden keeps the template itself out of
// ShownNamed.
Node* Template(Node& parent, const std::string& name, Vec3 position = {}) {
  Node* node = parent.CreateChild(name);
  node->position = position;
  node->AddComponent<Sprite>()->sprite = name;
  node->Hide();
  return node;
}

// Files a mission under its id. The clear flag and the clear count are set independently, because
// the employee tests need a count above zero on missions that are not clear.
void AddMission(GameController& gc, const std::string& id, bool isClear, std::int32_t clearCount = 0) {
  MissionInfo mission;
  mission.missionId = id;
  mission.isClear = isClear;
  mission.clearCount = clearCount;
  gc.missionInfos.Insert(id, mission);
}

// Scene with a game controller, the general scenery and the stage 6 scenery, each with hidden
// templates to copy from. A test sets the stage and its missions first, then calls
// LoadStageScenery or Init, which read them; later changes to a mission show after the matching
// Refresh call.
class SceneryTest : public ::testing::Test {
 protected:
  SceneryTest()
      : t([this](Scene& scene) {
          Node& root = scene.Root();
          gc = root.CreateChild("GameController")->AddComponent<GameController>();
          Node* sceneryNode = root.CreateChild("Scenery");
          scenery = sceneryNode->AddComponent<SceneryController>();
          Node* templates = sceneryNode->CreateChild("Templates");
          // Stage s is entry s - 1 in both lists. Six of each plus the speaker and the umbrella
          // make the fourteen templates counted below.
          for (int s = 1; s <= 6; ++s) {
            scenery->stageBackgroundTemplates.push_back(Template(*templates, "Background" + std::to_string(s)));
            scenery->stageExtraTemplates.push_back(Template(*templates, "Front" + std::to_string(s)));
          }
          scenery->speakerTemplate = Template(*templates, "Speaker", {-5.0f, -1.2f, -8.0f});
          scenery->umbrellaTemplate = Template(*templates, "Umbrella", {0.0f, 2.9f, 5.0f});

          Node* st06 = sceneryNode->CreateChild("Stage06");
          stage06 = st06->AddComponent<Stage06SceneryController>();
          Node* root06 = st06->CreateChild("Root");
          stage06->root = root06;
          stage06->totalBunsikRoot = root06->CreateChild("TotalBunsik");
          // Food i is entry i - 1 and belongs to the menu mission ending in the same digit.
          for (int i = 1; i <= 7; ++i) stage06->foods.push_back(root06->CreateChild("Food" + std::to_string(i)));
          // Holds the employee templates and their copies alike: five hidden nodes before anyone
          // is hired.
          employees = root06->CreateChild("Employees");
          stage06->albaTemplate = Template(*employees, "Alba");
          stage06->emoTemplate = Template(*employees, "Emo");
          for (int lv = 1; lv <= 3; ++lv) stage06->deliveryTemplates.push_back(Template(*employees, "Delivery" + std::to_string(lv)));
        }) {}

  // Sets stage 6 and adds the missions its scenery is tested with: seven menus, the shop level-up
  // and three levels each of three employee types. Only the menu ids passed in start out clear, so
  // call this before Init and change single missions through Mission afterwards.
  void Stage6(const std::vector<std::string>& clear) {
    gc->stageId = 6;
    for (int i = 1; i <= 7; ++i) {
      const std::string id = "add_menu_0" + std::to_string(i);
      AddMission(*gc, id, std::find(clear.begin(), clear.end(), id) != clear.end());
    }
    AddMission(*gc, "shop_level_up", false);
    for (const char* type : {"alba", "emo", "delivery"}) {
      for (int lv = 1; lv <= 3; ++lv) AddMission(*gc, MissionInfo::GetBuffEmpMissionId(type, lv), false);
    }
  }
  // Returns a reference into the controller's own table, so assigning to a field changes what the
  // next refresh reads. Use it for ids already added.
  MissionInfo& Mission(const std::string& id) { return gc->missionInfos.At(id); }
  // Joins the levels that have an active character: "" for none, "2" for level 2 alone, "12" if an
  // old character stayed beside the new one. Two copies of the same level would still read as one
  // digit, which the child count in the delivery test rules out.
  std::string DeliveryShown() {
    std::string shown;
    for (int lv = 1; lv <= 3; ++lv) shown += ShownNamed(*employees, "Delivery" + std::to_string(lv)) ? std::to_string(lv) : "";
    return shown;
  }

  // Before t: the scene's builder sets them while t is being made.
  GameController* gc = nullptr;
  SceneryController* scenery = nullptr;
  Stage06SceneryController* stage06 = nullptr;
  Node* employees = nullptr;
  TestEngine t;
};

TEST_F(SceneryTest, TheStagesLayersAtTheirDepthsAndTheObjectsOfBoughtItems) {
  gc->stageId = 2;
  AddMission(*gc, "Speaker", true);
  // Not bought yet when the stage loads, so the umbrella must be absent until CreateShopItem asks
  // for it.
  AddMission(*gc, "sell_umbrella", false);
  AddMission(*gc, "st02_sign", true);
  scenery->LoadStageScenery(gc);
  ASSERT_NE(scenery->stageBackground, nullptr);
  EXPECT_EQ(scenery->stageBackground->Name(), "Background2");
  EXPECT_TRUE(scenery->stageBackground->IsActiveInHierarchy());
  // The templates were made at the default position, so the depths 100 and -50 come from loading
  // the stage.
  EXPECT_FLOAT_EQ(scenery->stageBackground->position.z, 100.0f);
  EXPECT_EQ(scenery->stageExtra->Name(), "Front2");
  EXPECT_FLOAT_EQ(scenery->stageExtra->position.z, -50.0f);
  Node* templates = scenery->GetNode()->Find("Templates");
  EXPECT_EQ(ShownNamed(*templates, "Speaker"), 1) << "a speaker bought before this stage started";
  EXPECT_EQ(ShownNamed(*templates, "Umbrella"), 0);

  scenery->CreateShopItem("sell_umbrella");
  // No template matches this item although its mission is clear, so the call must add nothing: the
  // child count stays at 14 + 1 + 1 = 16.
  scenery->CreateShopItem("st02_sign");
  EXPECT_EQ(ShownNamed(*templates, "Umbrella"), 1);
  EXPECT_EQ(templates->ChildCount(), 16u) << "fourteen templates, the speaker and the umbrella";
  // New children go to the end of the list, so the last one is the umbrella just made.
  Node* umbrella = templates->Child(templates->ChildCount() - 1);
  EXPECT_FLOAT_EQ(umbrella->position.y, 2.9f) << "it stands where its template does";
}

TEST_F(SceneryTest, AStageTheListsLackIsNamed) {
  // One past the six entries in the lists; the error has to name the stage.
  gc->stageId = 7;
  try {
    scenery->LoadStageScenery(gc);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("stage 7"), std::string::npos) << e.what();
  }
}

TEST_F(SceneryTest, BelowTheLastStageNothingOfStageSixShows) {
  gc->stageId = 5;
  // No missions were added, so below stage 6 Init has to manage without them.
  stage06->Init(gc);
  EXPECT_FALSE(stage06->root->IsActiveSelf());
}

TEST_F(SceneryTest, FoodsShowExactlyForTheirClearedMenus) {
  Stage6({"add_menu_03"});
  stage06->Init(gc);
  EXPECT_TRUE(stage06->root->IsActiveSelf());
  // Only entry 2 may show, as add_menu_03 is the one clear menu.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(stage06->foods[static_cast<std::size_t>(i)]->IsActiveSelf(), i == 2) << i;
  EXPECT_FALSE(stage06->totalBunsikRoot->IsActiveSelf());
  Mission("add_menu_07").isClear = true;
  Mission("shop_level_up").isClear = true;
  // Setting the flags does not touch the nodes; each refresh brings its own part up to date.
  stage06->RefreshFoods();
  stage06->RefreshTotalBunsik();
  EXPECT_TRUE(stage06->foods[6]->IsActiveSelf());
  EXPECT_TRUE(stage06->totalBunsikRoot->IsActiveSelf());
}

TEST_F(SceneryTest, TheDeliveryCharacterChangesWithItsLevel) {
  Stage6({});
  stage06->Init(gc);
  EXPECT_EQ(DeliveryShown(), "");
  EXPECT_EQ(stage06->empCharacters[2], nullptr);

  // A clear count of 1 with no level clear already counts as hired and shows the level 1
  // character. With levels 1 and 2 clear it becomes the second, and with level 3 clear the third.
  for (int lv = 1; lv <= 3; ++lv) Mission(MissionInfo::GetBuffEmpMissionId("delivery", lv)).clearCount = 1;
  stage06->RefreshEmpCharacters();
  EXPECT_EQ(DeliveryShown(), "1");
  EXPECT_EQ(ShownNamed(*employees, "Emo"), 0) << "emo never hired: its slot stays empty";
  EXPECT_EQ(stage06->empCharacters[1], nullptr);

  Mission("employ_delivery_01").isClear = true;
  Mission("employ_delivery_02").isClear = true;
  stage06->RefreshEmpCharacters();
  EXPECT_EQ(DeliveryShown(), "2");
  Mission("employ_delivery_03").isClear = true;
  stage06->RefreshEmpCharacters();
  EXPECT_EQ(DeliveryShown(), "3") << "the level-1 and level-2 characters are gone";
  // ShownNamed skips destroyed nodes but ChildCount does not, so a frame passes first to let the
  // replaced characters leave the list.
  t.Frame();
  EXPECT_EQ(employees->ChildCount(), 6u) << "five templates and one delivery character";
}

TEST_F(SceneryTest, AlbaAndEmoLookTheSameAtEveryLevel) {
  Stage6({});
  // Hired at every level with two levels clear, yet there must be a single Alba in slot 0: unlike
  // delivery, this type has one template for all its levels.
  for (int lv = 1; lv <= 3; ++lv) Mission(MissionInfo::GetBuffEmpMissionId("alba", lv)).clearCount = 5;
  Mission("employ_alba_01").isClear = true;
  Mission("employ_alba_02").isClear = true;
  stage06->Init(gc);
  EXPECT_EQ(ShownNamed(*employees, "Alba"), 1);
  ASSERT_NE(stage06->empCharacters[0], nullptr);
  EXPECT_EQ(stage06->empCharacters[0]->Name(), "Alba");
}

}  // namespace
}  // namespace stall::testing
