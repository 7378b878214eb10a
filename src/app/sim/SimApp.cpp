/*
 * Turns a command line into one simulator run and an exit code. Two words are handled before any
 * option parsing: balance hands the rest to its own program, and save-keys prints a table.
 * Otherwise the options are parsed and checked first, then a store is chosen, the headless
 * services and the engine are built around it, and the script is read from a file or standard
 * input. Bad usage, an unreadable script and any standard exception all end in
 * ScriptRunner::kScriptError with a message on stderr; otherwise the script runner's own code is
 * returned.
 */
#include "app/sim/SimApp.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/sim/BalanceApp.h"
#include "app/sim/ScriptRunner.h"
#include "app/sim/ScriptValues.h"
#include "app/sim/SimFrameDriver.h"
#include "features/title/StartSceneController.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveRecovery.h"
#include "engine/store/SqliteStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"
#include "save/SaveKeys.h"
#include "scenes/GameScenes.h"

#ifndef STALL_ASSET_DIR
#error "STALL_ASSET_DIR must name the asset folder"
#endif

namespace stall {

namespace {

constexpr const char* kUsage =
    "usage: stallstream-sim [--data DIR] [--save FILE [--recover-save]] [--seed N] [--fps N] [SCRIPT]\n"
    "       stallstream-sim balance ... | stallstream-sim save-keys (the save's key table)";

struct SimOptions {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> saveFile;
  // A damaged save is kept aside and a fresh one starts, as in the desktop game; else the run fails.
  bool recoverSave = false;
  std::uint64_t seed = 1;
  int fps = 60;
  std::optional<std::filesystem::path> script;
};

// A type of its own so that RunSimApp prints the usage text for command line mistakes, while later
// failures print their message alone.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Moves the caller's index onto the value, so the parse loop's own ++i steps past it: for "--fps
// 30" at i = 1 it returns argv[2], leaves i at 2, and the loop goes on at 3.
std::string OptionValue(int argc, char** argv, int& i) {
  const std::string option = argv[i];
  if (i + 1 >= argc) throw UsageError(option + " needs a value");
  return argv[++i];
}

SimOptions ParseOptions(int argc, char** argv) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data") {
      options.dataDir = OptionValue(argc, argv, i);
    } else if (arg == "--save") {
      options.saveFile = OptionValue(argc, argv, i);
    } else if (arg == "--recover-save") {
      options.recoverSave = true;
    } else if (arg == "--seed") {
      const std::string text = OptionValue(argc, argv, i);
      const auto seed = ParseInt64(text);
      // Negative numbers are refused before the cast, which would otherwise wrap them into huge
      // unsigned seeds.
      if (!seed || *seed < 0) throw UsageError("--seed needs a whole number of at least 0, got \"" + text + "\"");
      options.seed = static_cast<std::uint64_t>(*seed);
    } else if (arg == "--fps") {
      const std::string text = OptionValue(argc, argv, i);
      const auto fps = ParseInt64(text);
      if (!fps || *fps < 1 || *fps > 1000) throw UsageError("--fps needs a whole number from 1 to 1000, got \"" + text + "\"");
      options.fps = static_cast<int>(*fps);
    } else if (arg.starts_with("--")) {
      // Tested before the script branch, so a mistyped option is reported instead of being opened
      // as a script.
      throw UsageError("unknown option " + arg);
    } else if (options.script) {
      throw UsageError("only one SCRIPT may be given (got " + options.script->string() + " and " + arg + ")");
    } else {
      options.script = arg;
    }
  }
  // Checked after the loop because the two options may come in either order.
  if (options.recoverSave && !options.saveFile) throw UsageError("--recover-save needs --save FILE");
  if (options.dataDir && !std::filesystem::is_directory(*options.dataDir / "Json")) {
    throw UsageError("--data " + options.dataDir->string() + ": no folder " + (*options.dataDir / "Json").string());
  }
  return options;
}

std::unique_ptr<KeyValueStore> OpenStore(const SimOptions& options) {
  if (!options.saveFile) return std::make_unique<MemoryStore>();
  if (!options.recoverSave) return SqliteStore::Open(*options.saveFile);
  SaveRecovery::Result opened = SaveRecovery::OpenOrRecover(*options.saveFile);
  // Only a save that was put aside sets this flag, and it is in the fresh store before the engine
  // or a scene exists.
  if (opened.keptAs) opened.store->SetBool(StartSceneController::DBKEY_IS_SAVE_RECOVERED, true);
  // A member of a local is not moved implicitly on return, and a unique_ptr cannot be copied,
  // hence the explicit move.
  return std::move(opened.store);
}

int RunScript(const SimOptions& options, std::istream& script) {
  Resources resources(STALL_ASSET_DIR);
  if (options.dataDir) resources.MapFolder("Json/", *options.dataDir);
  std::unique_ptr<KeyValueStore> store = OpenStore(options);
  // GameDB gets a bare pointer while this function keeps ownership, so the pointer is taken back
  // before the store dies.
  GameDB::GetInstance().UseStore(store.get());
  LocalAdvertService adverts;
  NullAudioOutput audio;
  HeadlessRenderer renderer;
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  int code = ScriptRunner::kSuccess;
  {
    Engine engine(EngineServices{&resources, &renderer, &audio, store.get(), &adverts, nullptr}, options.seed);
    RegisterGameScenes(engine, registry, GameOptions{});
    SimFrameDriver driver(engine, options.fps, &adverts, &audio);
    ScriptRunner runner(engine, driver, *store, &adverts, std::cout, std::cerr);
    code = runner.Run(script);
  }
  std::cout.flush();
  GameDB::GetInstance().UseStore(nullptr);
  return code;
}

}  // namespace

int RunSimApp(int argc, char** argv) {
  // Shifting by one puts "balance" where the program name usually stands, so its parser also
  // starts at index 1.
  if (argc >= 2 && std::string_view(argv[1]) == "balance") return RunBalanceApp(argc - 1, argv + 1);
  if (argc == 2 && std::string_view(argv[1]) == "save-keys") {
    std::cout << SaveKeys::MarkdownTable();
    return 0;
  }
  SimOptions options;
  try {
    options = ParseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "stallstream-sim: " << e.what() << '\n' << kUsage << '\n';
    return ScriptRunner::kScriptError;
  }
  try {
    if (!options.script) return RunScript(options, std::cin);
    std::ifstream file(*options.script);
    if (!file) {
      std::cerr << "stallstream-sim: cannot read script " << options.script->string() << '\n';
      return ScriptRunner::kScriptError;
    }
    return RunScript(options, file);
  } catch (const std::exception& e) {
    std::cerr << "stallstream-sim: " << e.what() << '\n';
    return ScriptRunner::kScriptError;
  }
}

}  // namespace stall
