// The game scene's layout prepared in the title's idle frames: the document the tap builds from,
// and the files it names read ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/LayoutContext.h"
#include "engine/Resources.h"
#include "scenes/GameProgram.h"
#include "scenes/PreparedLayout.h"

namespace stall {
namespace {

// The names of the children of the layout's top node "canvas".
std::vector<std::string> CanvasChildren(const nlohmann::json& document) {
  // Looks at the top nodes only and at the direct children of "canvas". The const operator[] of
  // the JSON library needs its key to exist, so the document must have "nodes" and its canvas
  // "children"; a child with no name adds an empty string.
  std::vector<std::string> names;
  for (const auto& node : document["nodes"]) {
    if (node.value("name", "") != "canvas") continue;
    for (const auto& child : node["children"]) names.push_back(child.value("name", ""));
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(PreparedLayoutTest, ReadsTheDocumentOnceWithoutTheNodesLeftOut) {
  Resources resources(STALL_ASSET_DIR);
  PreparedLayout layout("GameScene", {"canvas/DevPanel"});
  EXPECT_FALSE(layout.IsParsed());
  EXPECT_TRUE(layout.ComponentTexts("AudioSource", "clip").empty()) << "nothing is known before the document";
  const nlohmann::json& document = layout.Get(resources);
  // Equal addresses show that the second call hands back the stored document and not a fresh one.
  EXPECT_EQ(&document, &layout.Get(resources)) << "a second ask parses nothing again";
  EXPECT_FALSE(Contains(CanvasChildren(document), "DevPanel"));
  // The counter-check: without the exclusion DevPanel is there, so its absence above comes from
  // the list and not from the file. The temporary layout lives until the end of the full
  // expression, long enough for the reference that Get returns.
  EXPECT_TRUE(Contains(CanvasChildren(PreparedLayout("GameScene", {}).Get(resources)), "DevPanel"));
  EXPECT_TRUE(Contains(CanvasChildren(document), "HUD"));
}

TEST(PreparedLayoutTest, NamesEachSoundAnimatorAndPictureOnce) {
  Resources resources(STALL_ASSET_DIR);
  PreparedLayout layout("GameScene", {});
  // Must come first: the name lists are taken from the parsed document and are empty before it.
  layout.Get(resources);
  const struct {
    std::vector<std::string> names;
    const char* mustHave;
  } cases[] = {
      {layout.ComponentTexts("AudioSource", "clip"), "booster_bgm_01"},
      {layout.ComponentTexts("Animator", "definition"), "delivery_walk"},
      {layout.SpritePaths(), nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.names.empty());
    // A set drops duplicates, so the sizes agree only when no name repeats: a, b, a gives 2
    // against 3.
    EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()).size(), c.names.size()) << "each once";
    if (c.mustHave) {
      EXPECT_TRUE(Contains(c.names, c.mustHave)) << c.mustHave;
    }
    for (const std::string& name : c.names) EXPECT_FALSE(name.empty());
  }
}

TEST(PreparedLayoutTest, AMissingLayoutFailsNamingItsFile) {
  Resources resources(STALL_ASSET_DIR);
  PreparedLayout layout("NoSuchScene", {});
  try {
    layout.Get(resources);
    // Reached only if Get doesn't throw. An exception of another type isn't caught here and fails
    // the test as well.
    FAIL() << "no error";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("assets/layouts/NoSuchScene.json"), std::string::npos) << e.what();
  }
  // A failed read must not leave the layout marked as parsed, or later callers would take an empty
  // document for a real one.
  EXPECT_FALSE(layout.IsParsed());
}

// The title's idle frames do the whole preparation; the game scene then starts as it always did.
TEST(PreparedLayoutTest, TheTitlesIdleFramesPrepareTheGameScene) {
  GameProgram program;
  program.Start("StartScene");
  EXPECT_GT(program.engine().IdleStepsLeft(), 0u);
  // Together with the three frames in Start, these 60 frames, one second of game time, must be
  // enough to empty the idle queue.
  program.Frames(60);
  EXPECT_EQ(program.engine().IdleStepsLeft(), 0u);
  EXPECT_GT(program.engine().AnimatorDefinitions().Size(), 0u);
  program.Start("GameScene");
  ASSERT_NE(program.engine().CurrentScene(), nullptr);
  EXPECT_EQ(program.engine().CurrentScene()->Name(), "GameScene");
  EXPECT_EQ(program.engine().LastError(), "");
  // Find gives null for a missing node, so this shows that the scene was built from the document
  // without DevPanel.
  EXPECT_EQ(program.engine().CurrentScene()->Root().Find("canvas/DevPanel"), nullptr);
}

// A tap before the preparation ends: the scene reads what it needs itself, and the queue drains.
TEST(PreparedLayoutTest, ATapBeforeThePreparationEndsStartsTheGameAlike) {
  GameProgram program;
  program.Start("StartScene");
  // Start runs just three frames, so work must still be queued here; if it were already done, the
  // test would no longer cover the early tap.
  ASSERT_GT(program.engine().IdleStepsLeft(), 0u);
  program.Start("GameScene");
  ASSERT_NE(program.engine().CurrentScene(), nullptr);
  EXPECT_EQ(program.engine().CurrentScene()->Name(), "GameScene");
  EXPECT_EQ(program.engine().LastError(), "");
  // The leftover steps now run while the game scene is active, and they must finish there without
  // raising an error.
  program.Frames(60);
  EXPECT_EQ(program.engine().IdleStepsLeft(), 0u);
  EXPECT_EQ(program.engine().LastError(), "");
}

}  // namespace
}  // namespace stall
