/*
 * Drives the game from text: each script line is split into words, and the first word picks a
 * command that acts on the engine, the frame driver, the store, the scene's operations or the
 * adverts. A command reports failure by throwing, and RunLine turns the exception into a message
 * and an exit code that ends the run. Two things last from one command to the next: the captured
 * log and the last state line. expect compares against that stored state line, so a state command
 * has to come before it, and commands that touch nodes or operations need a loaded scene.
 */
#include "app/sim/ScriptRunner.h"

#include <cmath>
#include <sstream>

#include "app/sim/ScriptValues.h"
#include "app/sim/StoreTransferCommand.h"
#include "app/sim/StateLine.h"
#include "engine/LocalAdvertService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Slider.h"

namespace stall {

namespace {

// An expect that did not hold (exit code 1); the message is already the full report.
class ExpectFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The limits count the command word too, so "frames N" is 2 to 2 and "tap [N]" is 1 to 2.
void NeedWords(const std::vector<std::string>& words, std::size_t min, std::size_t max, const char* usage) {
  if (words.size() < min || words.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// A word that is not a plain whole number is refused like one out of range: "-1", "2.5" and "ten"
// all end in a ScriptError that names the limit.
std::int64_t CountArg(const std::string& word, std::int64_t max, const char* what) {
  const auto value = ParseInt64(word);
  if (!value || *value < 0 || *value > max) {
    throw ScriptError(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) + ", got \"" +
                      word + "\"");
  }
  return *value;
}

// Shared limit for frames, taps and the seed. It lies below the largest 32-bit int (2147483647),
// so the cast to int in the frames command cannot change the number.
constexpr std::int64_t kMaxFrames = 100000000;

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, FrameDriver& driver, KeyValueStore& store, LocalAdvertService* adverts,
                           std::ostream& out, std::ostream& err)
    : engine_(engine), driver_(driver), store_(store), adverts_(adverts), out_(out), err_(err) {}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int lineNumber = 0;
  while (std::getline(script, line)) {
    // Blank and comment lines are counted as well, so the number in a message matches the line in
    // the script.
    ++lineNumber;
    const int code = RunLine(line, lineNumber);
    if (code != kSuccess) return code;
  }
  return kSuccess;
}

// The one place where exceptions become exit codes. A failed expect is a result and goes to out_;
// other errors go to err_ with the script line quoted. ExpectFailure has to be caught first,
// because it is a std::exception too and would otherwise come back as a script error.
int ScriptRunner::RunLine(const std::string& line, int lineNumber) {
  const Words words = SplitScriptLine(line);
  if (words.empty()) return kSuccess;
  try {
    Dispatch(words, line);
  } catch (const ExpectFailure& failure) {
    out_ << "line " << lineNumber << ": " << failure.what() << std::endl;
    return kExpectFailed;
  } catch (const std::exception& error) {
    err_ << "line " << lineNumber << ": " << error.what() << " (in \"" << line << "\")" << std::endl;
    return kScriptError;
  }
  // Flushed after each command that succeeds, so a program reading the output through a pipe sees
  // the answer before the next command runs. The two failure paths flush through std::endl.
  out_.flush();
  return kSuccess;
}

void ScriptRunner::Dispatch(const Words& words, const std::string& line) {
  const std::string& command = words[0];
  if (command == "store") return StoreCommand(words);
  if (command == "scene") return SceneCommand(words);
  if (command == "frames") {
    NeedWords(words, 2, 2, "frames N");
    driver_.RunFrames(static_cast<int>(CountArg(words[1], kMaxFrames, "frames")));
    return;
  }
  if (command == "wait") {
    NeedWords(words, 2, 2, "wait SECONDS");
    // Reuses the argument parser so that "2" and "0.5" both work: the first arrives as an integer,
    // the second as a double. Text or true/false matches neither case, leaves seconds at -1 and is
    // refused below.
    const ActionArg arg = ParseActionArg(words[1]);
    double seconds = -1.0;
    if (const auto* v = std::get_if<std::int64_t>(&arg)) seconds = static_cast<double>(*v);
    if (const auto* v = std::get_if<double>(&arg)) seconds = *v;
    // Written as a negated >= so that a NaN would be refused too; a plain seconds < 0 would let it
    // through.
    if (!(seconds >= 0.0) || seconds > 1.0e6) {
      throw ScriptError("wait needs seconds from 0 to 1000000, got \"" + words[1] + "\"");
    }
    driver_.RunSeconds(static_cast<float>(seconds));
    return;
  }
  if (command == "tap") return TapCommand(words);
  if (command == "down" || command == "up") {
    NeedWords(words, 1, 1, "down | up");
    RequireScene();
    if (command == "down") driver_.Down(driver_.ScreenCenter());
    else driver_.Up(driver_.ScreenCenter());
    return;
  }
  if (command == "call") return CallCommand(words);
  if (command == "press") return PressCommand(words);
  if (command == "popup") return PopupCommand(words);
  if (command == "ad") return AdCommand(words);
  if (command == "inspect") return InspectCommand(words);
  if (command == "state") {
    NeedWords(words, 1, 1, "state");
    return StateCommand();
  }
  if (command == "expect") return ExpectCommand(words, line);
  if (command == "seed") {
    // Draws from here on replay alike on every backend (the desktop and the page seed from their clocks).
    NeedWords(words, 2, 2, "seed N");
    engine_.GetRandom().Seed(static_cast<std::uint64_t>(CountArg(words[1], kMaxFrames, "seed")));
    return;
  }
  throw ScriptError("unknown command \"" + command +
                    "\" (known: store, scene, frames, wait, tap, down, up, call, press, popup, ad, inspect, "
                    "state, expect, seed)");
}

void ScriptRunner::StoreCommand(const Words& words) {
  // The transfer command gets the words first and returns true when it has dealt with them;
  // otherwise the line is handled below as clear, del or set.
  if (StoreTransferCommand::Run(words, store_, engine_.GetResources(), out_)) return;
  if (words.size() >= 2 && words[1] == "clear") {
    NeedWords(words, 2, 2, "store clear");
    // The keys are listed before the first delete, and a store that cannot list them is refused
    // while it is still untouched.
    const auto keys = store_.ListKeys();
    if (!keys) throw ScriptError("this store cannot list its keys, so it cannot be cleared");
    // One transaction around all the deletes, so that the clear is committed as a whole after the
    // last key.
    StoreTransaction transaction(store_);
    for (const std::string& key : *keys) store_.Delete(key);
    transaction.Commit();
    return;
  }
  if (words.size() >= 2 && words[1] == "del") {
    NeedWords(words, 3, 3, "store del KEY");
    store_.Delete(words[2]);
    return;
  }
  if (words.size() >= 2 && words[1] == "set") {
    NeedWords(words, 5, 5, "store set KEY long|int|bool VALUE");
    const std::string& key = words[2];
    const std::string& type = words[3];
    const std::string& text = words[4];
    if (type == "bool") {
      if (text != "true" && text != "false") throw ScriptError("a bool value is true or false, got \"" + text + "\"");
      store_.SetBool(key, text == "true");
      return;
    }
    // Parsed once for both number types; each type then checks the result itself, so an unknown
    // type is reported as such even when the value is no number.
    const auto value = ParseInt64(text);
    if (type == "long") {
      if (!value) throw ScriptError("a long value is a whole 64-bit number, got \"" + text + "\"");
      store_.SetLong(key, *value);
      return;
    }
    if (type == "int") {
      // The range is checked before the cast narrows the value: 2147483648 fits a long but is
      // refused here instead of wrapping to a negative int.
      if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        throw ScriptError("an int value is a whole 32-bit number, got \"" + text + "\"");
      }
      store_.SetInt(key, static_cast<std::int32_t>(*value));
      return;
    }
    throw ScriptError("store type must be long, int or bool, got \"" + type + "\"");
  }
  throw ScriptError("usage: store set KEY long|int|bool VALUE | store del KEY | store clear | store export FILE | "
                    "store import FILE | store backup [WHY] | store backups | store restore N");
}

// Loads a scene and runs frames until it has started. An error logged on the way counts as a
// failed start: the throw leaves before Commit.
void ScriptRunner::SceneCommand(const Words& words) {
  NeedWords(words, 2, 2, "scene StartScene|GameScene");
  // Marks where the log stands now, so errors from earlier commands do not fail this start. The
  // lines are only read here, not cleared, and still appear in the next state line.
  const std::size_t logBefore = log_.Lines().size();
  // The start runs inside one store transaction: a start that fails leaves the save as it was.
  StoreTransaction transaction(store_);
  engine_.LoadScene(words[1]);
  // At most four frames are spent waiting for the switch, so a switch that stays pending cannot
  // hang the script. With the frame after the loop, a scene command runs one to five frames.
  int guard = 0;
  while (engine_.IsSceneSwitchPending() && guard++ < 4) driver_.RunFrames(1);
  // The switch may land at the end of a frame; the components' Start runs in the next one.
  driver_.RunFrames(1);
  for (std::size_t i = logBefore; i < log_.Lines().size(); ++i) {
    const LogCapture::Line& logged = log_.Lines()[i];
    if (logged.level == LogLevel::Error) throw ScriptError("scene " + words[1] + " did not start: " + logged.text);
  }
  transaction.Commit();
}

// Each tap is a press and a release at the screen centre, and this loop runs no frames between
// them; use a frames or wait command to let game time pass. "tap 0" does nothing but still needs a
// scene.
void ScriptRunner::TapCommand(const Words& words) {
  NeedWords(words, 1, 2, "tap [N]");
  const std::int64_t count = words.size() == 2 ? CountArg(words[1], kMaxFrames, "tap count") : 1;
  RequireScene();
  const Vec2 centre = driver_.ScreenCenter();
  for (std::int64_t i = 0; i < count; ++i) {
    driver_.Down(centre);
    driver_.Up(centre);
  }
}

void ScriptRunner::CallCommand(const Words& words) {
  if (words.size() < 2) throw ScriptError("usage: call PATH.OPERATION [ARG ...]");
  const ActionRegistry& actions = RequireScene().Actions();
  std::string name = words[1];
  constexpr std::string_view kHub = "gameController.";
  // A name that is registered as written wins. Only when it is not, and the rest is registered, is
  // the "gameController." prefix dropped, so scripts may use either form.
  if (!actions.Has(name) && name.starts_with(kHub) && actions.Has(name.substr(kHub.size()))) {
    name = name.substr(kHub.size());
  }
  if (!actions.Has(name)) {
    throw ScriptError("no operation \"" + words[1] + "\" in scene " + RequireScene().Name());
  }
  ActionArgs args;
  // Arguments are parsed outside the try below, so a badly quoted text stops the script instead of
  // being logged as a failed operation.
  for (std::size_t i = 2; i < words.size(); ++i) args.push_back(ParseActionArg(words[i]));
  try {
    // An ActionError is passed on to the caller, while other exceptions from the operation end up
    // in the log.
    actions.Invoke(name, args);
  } catch (const ActionError&) {
    throw;
  } catch (const std::exception& e) {
    // As for a button press: the operation ends, the log gets the error, the run goes on.
    engine_.ReportError("call " + words[1] + " failed: " + e.what());
  }
}

// Accepts a path with or without the scene name in front: in GameScene, "GameScene/A/B" and "A/B"
// both look up "A/B" below the root. If the tree has no such node, the action registry is asked
// with the path as it was written. Returns null when neither knows it.
Node* ScriptRunner::FindNodeByPath(const std::string& path) const {
  Scene& scene = RequireScene();
  std::string_view relative = path;
  const std::string sceneRoot = scene.Name() + "/";
  if (relative.starts_with(sceneRoot)) relative.remove_prefix(sceneRoot.size());
  if (Node* node = scene.Root().Find(relative)) return node;
  return scene.Actions().FindNode(path);
}

void ScriptRunner::PressCommand(const Words& words) {
  NeedWords(words, 2, 2, "press PATH");
  Node* node = FindNodeByPath(words[1]);
  if (!node) throw ScriptError("no node at \"" + words[1] + "\" in scene " + RequireScene().Name());
  Button* button = node->GetComponent<Button>();
  if (!button) throw ScriptError("node " + node->Path() + " has no button");
  // A script must not press what a player could not see, so a button that is inactive itself or
  // through a parent is an error.
  if (!node->IsActiveInHierarchy()) throw ScriptError("button " + node->Path() + " is hidden");
  try {
    button->PointerDown();
    button->PointerUp();
    button->Press();
  } catch (const ActionError&) {
    throw;
  } catch (const std::exception& e) {
    engine_.ReportError("press " + words[1] + " failed: " + e.what());
  }
}

void ScriptRunner::PopupCommand(const Words& words) {
  NeedWords(words, 2, 2, "popup Yes|No|None|Option01..Option10");
  const auto answer = ParsePopupAnswer(words[1]);
  if (!answer) throw ScriptError("popup answer must be Yes, No, None or Option01 to Option10, got \"" + words[1] + "\"");
  AnswerNewestPopup(RequireScene(), *answer);
}

void ScriptRunner::AdCommand(const Words& words) {
  NeedWords(words, 2, 2, "ad finished|skipped|failed|error|notready");
  if (!adverts_) throw ScriptError("no local advert service in this run");
  // The advert service decides which words are valid; false means it did not accept this one.
  if (!adverts_->SetNextOutcome(words[1])) {
    throw ScriptError("ad outcome must be finished, skipped, failed, error or notready, got \"" + words[1] + "\"");
  }
}

// Prints one JSON line about a node. Hidden nodes can be inspected as well, with active false;
// text, value and interactable appear only when the node has a label, slider or button.
void ScriptRunner::InspectCommand(const Words& words) {
  NeedWords(words, 2, 2, "inspect PATH");
  Node* node = FindNodeByPath(words[1]);
  if (!node) throw ScriptError("no object at \"" + words[1] + "\" in scene " + RequireScene().Name());
  nlohmann::ordered_json line;
  line["path"] = words[1];
  line["active"] = node->IsActiveInHierarchy();
  if (const auto* label = node->GetComponent<Label>()) line["text"] = label->Text();
  if (const auto* slider = node->GetComponent<Slider>()) line["value"] = FloatJson(slider->Value());
  if (const auto* button = node->GetComponent<Button>()) line["interactable"] = button->interactable;
  out_ << DumpJson(line) << '\n';
}

std::vector<std::string> ScriptRunner::TakeLogLines() {
  std::vector<std::string> lines;
  for (const LogCapture::Line& logged : log_.Lines()) {
    const char* prefix = logged.level == LogLevel::Error ? "error: " : (logged.level == LogLevel::Warning ? "warning: " : "");
    lines.push_back(prefix + logged.text);
  }
  // Clearing here is what makes each state line carry only the log lines written since the one
  // before.
  log_.Clear();
  return lines;
}

void ScriptRunner::StateCommand() {
  // Kept as a snapshot: later expects read these values even if the game has moved on, until the
  // next state command replaces them.
  lastState_ = BuildStateLine(engine_, store_, TakeLogLines());
  hasState_ = true;
  out_ << DumpJson(lastState_) << '\n';
}

void ScriptRunner::ExpectCommand(const Words& words, const std::string& line) {
  NeedWords(words, 4, 4, "expect PATH OP VALUE");
  if (!hasState_) throw ScriptError("expect needs a state line first (add a state command before it)");
  const std::string& path = words[1];
  const std::string& op = words[2];
  // Checked here as well as in CompareStateValues, because that function is not called when the
  // path is absent, and a mistyped operator would then pass for a failed expect.
  if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=") {
    throw ScriptError("unknown comparison \"" + op + "\" (use == != < <= > >=)");
  }
  const nlohmann::ordered_json expected = ParseExpectedValue(words[3]);
  // Null means the path is absent. Then "!= 5" holds, since null is not 5, but "< 5" fails as an
  // expect. An ordering on a value that is present but not a number is a script error instead.
  const nlohmann::ordered_json* actual = FindStateValue(lastState_, path);
  // An absent value reads as null, so "expect store.game_nth == null" checks a key is not there.
  const bool holds = actual ? CompareStateValues(*actual, op, expected)
                            : (op == "==" && expected.is_null()) || (op == "!=" && !expected.is_null());
  if (holds) return;
  std::ostringstream report;
  report << "expect failed: " << line << "\n  path: " << path << "\n  expected: " << op << ' '
         << DumpJson(expected) << "\n  actual: " << (actual ? DumpJson(*actual) : std::string("(absent)"));
  throw ExpectFailure(report.str());
}

// Asks the engine each time instead of keeping a pointer, since a scene command or the game itself
// may have replaced the scene.
Scene& ScriptRunner::RequireScene() const {
  Scene* scene = engine_.CurrentScene();
  if (!scene) throw ScriptError("no scene is loaded (start with: scene StartScene)");
  return *scene;
}

}  // namespace stall
