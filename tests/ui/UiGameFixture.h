// A test world for the windows: the real SQLite save store on a temporary file, an engine with one
// scene, and the real GameController on a node whose records the test fills in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "core/GameController.h"
#include "data/MessageInfo.h"
#include "support/TestEngine.h"
#include "ui/UiTestSupport.h"

namespace stall::testing {

// Level records linked to their next one, level n at position n.
template <class Info>
std::vector<std::shared_ptr<const Info>> LevelChain(std::vector<Info> levels) {
  std::vector<std::shared_ptr<Info>> owned;
  for (Info& info : levels) owned.push_back(std::make_shared<Info>(std::move(info)));
  for (std::size_t i = 0; i + 1 < owned.size(); ++i) owned[i]->nextInfo = owned[i + 1];
  return {owned.begin(), owned.end()};
}

inline void AddMessage(GameController& game, const std::string& id, const std::string& text) {
  MessageInfo info;
  info.messageId = id;
  info.message = text;
  game.msgInfos.Insert(id, info);
}

struct UiGameFixture {
  UiGameFixture() {
    game = Child(engine.root(), "GameController").AddComponent<GameController>();
    game->gameDB = &GameDB::GetInstance();
  }
  Node& root() { return engine.root(); }

  TempSaveFile save;
  TestEngine engine;
  GameController* game = nullptr;
};

}  // namespace stall::testing
