// Runs a simulator script (one command per line, "#" starts a comment) against a running engine
// over any FrameDriver: the simulator's virtual clock, or the desktop game's real frames.
// Its commands and the state line are a contract other tools rely on: extend, never change.
// Must not read the wall clock or draw anything itself.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/FrameDriver.h"
#include "engine/Log.h"

namespace stall {

class KeyValueStore;
class LocalAdvertService;

class ScriptRunner {
 public:
  // Exit codes of a run.
  static constexpr int kSuccess = 0;
  static constexpr int kExpectFailed = 1;
  static constexpr int kScriptError = 2;

  // adverts may be null (the ad command then fails); every reference must outlive the runner.
  // Developer-log lines are captured from construction on, for the state line.
  ScriptRunner(Engine& engine, FrameDriver& driver, KeyValueStore& store, LocalAdvertService* adverts,
               std::ostream& out, std::ostream& err);

  // Runs the whole script; stops at the first failed expect (1) or script error (2), else 0.
  int Run(std::istream& script);
  // One line of a script; lineNumber is for messages. Same return values as Run.
  int RunLine(const std::string& line, int lineNumber);

 private:
  using Words = std::vector<std::string>;

  void Dispatch(const Words& words, const std::string& line);
  void StoreCommand(const Words& words);
  void SceneCommand(const Words& words);
  void TapCommand(const Words& words);
  void CallCommand(const Words& words);
  void PressCommand(const Words& words);
  void PopupCommand(const Words& words);
  void AdCommand(const Words& words);
  void InspectCommand(const Words& words);
  void StateCommand();
  void ExpectCommand(const Words& words, const std::string& line);

  Scene& RequireScene() const;
  Node* FindNodeByPath(const std::string& path) const;
  // Lines logged since the last state line, with the log's own level prefixes.
  std::vector<std::string> TakeLogLines();

  Engine& engine_;
  FrameDriver& driver_;
  KeyValueStore& store_;
  LocalAdvertService* adverts_;
  std::ostream& out_;
  std::ostream& err_;
  LogCapture log_;
  nlohmann::ordered_json lastState_;
  bool hasState_ = false;
};

}  // namespace stall
