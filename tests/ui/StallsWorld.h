// A test world for the shop and the employees: the real SQLite store on a temporary file, the small
// tables under tests/fixtures/stalls, the shipped layout's shop, employee and buff-employee windows
// and message windows (taken from assets/layouts/GameScene.json and built by the real layout
// builder), and a GameController wired to them. The stage's characters and scenery are left out.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CoreFixture.h"
#include "core/GameController.h"
#include "core/GameTimer.h"
#include "engine/ComponentRegistry.h"
#include "engine/LayoutBuilder.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"
#include "support/TestEngine.h"
#include "features/employees/BuffEmpWindow.h"
#include "ui/CharacterScriptPlayer.h"
#include "features/employees/EmployWindow.h"
#include "engine/widgets/MessageWindow.h"
#include "features/shop/ShopWindow.h"

namespace stall::testing {

inline std::string StallsFixtureRoot() { return (std::filesystem::path(STALL_TEST_FIXTURES) / "stalls").string(); }

// The shipped game scene's canvas with only the shop, employee and message windows, plus the script
// player; each window registers its operations under its field name.
inline nlohmann::json StallsWindowsLayout() {
  const std::filesystem::path file = std::filesystem::path(STALL_ASSET_DIR) / "layouts" / "GameScene.json";
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const nlohmann::json scene = nlohmann::json::parse(in);

  const auto named = [](const nlohmann::json& list, const std::string& name) -> const nlohmann::json& {
    for (const auto& entry : list) {
      if (entry.value("name", "") == name) return entry;
    }
    throw std::runtime_error("GameScene.json has no node " + name);
  };
  const auto withPrefix = [](nlohmann::json entry, const std::string& prefix) {
    entry["components"][0]["actionPrefix"] = prefix;
    return entry;
  };

  const nlohmann::json& canvas = named(scene["nodes"], "canvas");
  const nlohmann::json& windows = named(canvas["children"], "Windows");
  nlohmann::json windowsCopy = {{"name", "Windows"}, {"children", nlohmann::json::array()}};
  windowsCopy["children"].push_back(withPrefix(named(windows["children"], "ShopWindow"), "shopWindow."));
  windowsCopy["children"].push_back(withPrefix(named(windows["children"], "EmployWindow"), "employWindow."));
  windowsCopy["children"].push_back(withPrefix(named(windows["children"], "BuffEmpWindow"), "buffEmpWindow."));

  nlohmann::json canvasCopy = {{"name", "canvas"}, {"ui", true}, {"children", nlohmann::json::array()}};
  canvasCopy["children"].push_back(windowsCopy);
  canvasCopy["children"].push_back(withPrefix(named(canvas["children"], "ErrorMessageWindow"), "errorMessageWindow."));
  canvasCopy["children"].push_back(withPrefix(named(canvas["children"], "OkMessageWindow"), "okMessageWindow."));
  canvasCopy["children"].push_back(withPrefix(named(canvas["children"], "NoticeMessageWindow"), "noticeMessageWindow."));
  canvasCopy["children"].push_back(named(canvas["children"], "CharMessageWindow"));

  nlohmann::json layout = {{"nodes", nlohmann::json::array()}};
  layout["nodes"].push_back(canvasCopy);
  layout["nodes"].push_back(withPrefix(named(scene["nodes"], "CharScriptPlayer"), "charScriptPlayer."));
  return layout;
}

class StallsWorld {
 public:
  StallsWorld() { RegisterGameComponents(registry_); }

  // Builds the scene and runs InitGame and StartGame, the stage's opening marked as seen.
  void Launch() {
    const std::int32_t stage = db().LoadCurrStageId();
    db().SaveIsCharScriptDone("st0" + std::to_string(stage) + "_start", true);
    db().SaveIsShortCutDone("start", true);
    gc = nullptr;
    engine_.reset();
    engine_ = std::make_unique<TestEngine>([this](Scene& scene) { Build(scene); }, StallsFixtureRoot());
    gc->InitGame();
    gc->StartGame();
  }

  GameDB& db() { return save.db(); }
  Engine& engine() { return engine_->engine(); }
  Node& root() { return engine_->root(); }
  ShopWindow& shop() { return dynamic_cast<ShopWindow&>(*gc->shopWindow); }
  EmployWindow& employ() { return dynamic_cast<EmployWindow&>(*gc->employWindow); }
  BuffEmpWindow& buffEmp() { return dynamic_cast<BuffEmpWindow&>(*gc->buffEmpWindow); }
  MessageWindow& error() { return *gc->errorMessageWindow; }
  MessageWindow& notice() { return *gc->noticeMessageWindow; }
  MessageWindow& charWindow() { return *gc->charScriptPlayer->charMessageWindow; }

  // A node by its path from the scene root; fails the test's operation when absent.
  Node& At(const std::string& path) {
    Node* node = root().Find(path);
    if (!node) throw std::runtime_error("no node " + path);
    return *node;
  }
  std::string Text(const std::string& path) { return At(path).GetComponent<Label>()->Text(); }
  bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
  // A press as the player makes it: nothing happens on a greyed button.
  void Press(const std::string& path) {
    Button* button = At(path).GetComponent<Button>();
    if (!button) throw std::runtime_error(path + " has no button");
    button->PointerDown();
    button->PointerUp();
    button->Press();
  }
  // The end of a frame: destroyed lines are freed.
  void Frame() { engine_->Frame(); }

  TempSaveFile save;
  GameController* gc = nullptr;

 private:
  void Build(Scene& scene) {
    Node* node = scene.Root().CreateChild("GameController");
    gc = node->AddComponent<GameController>();
    gc->gameTimer = node->CreateChild("gameTimer")->AddComponent<GameTimer>();
    gc->boosterTimer = node->CreateChild("boosterTimer")->AddComponent<GameTimer>();
    gc->mukbangTimer = node->CreateChild("mukbangTimer")->AddComponent<GameTimer>();
    // Its own operations first, so the windows' buttons that name them pass the layout check.
    gc->RegisterActions(scene.Actions(), "gameController.");
    LayoutBuilder(registry_).Build(scene, StallsWindowsLayout(), "GameScene");

    Node& root = scene.Root();
    gc->shopWindow = root.Find("canvas/Windows/ShopWindow")->GetComponent<ShopWindow>();
    gc->employWindow = root.Find("canvas/Windows/EmployWindow")->GetComponent<EmployWindow>();
    gc->buffEmpWindow = root.Find("canvas/Windows/BuffEmpWindow")->GetComponent<BuffEmpWindow>();
    gc->errorMessageWindow = root.Find("canvas/ErrorMessageWindow")->GetComponent<MessageWindow>();
    gc->okMessageWindow = root.Find("canvas/OkMessageWindow")->GetComponent<MessageWindow>();
    gc->noticeMessageWindow = root.Find("canvas/NoticeMessageWindow")->GetComponent<MessageWindow>();
    gc->charScriptPlayer = root.Find("CharScriptPlayer")->GetComponent<CharacterScriptPlayer>();
  }

  ComponentRegistry registry_;
  std::unique_ptr<TestEngine> engine_;
};

}  // namespace stall::testing
