// libFuzzer target for the whole game: the input is a simulator script (commands, paths, numbers,
// nonsense), run line by line against a fresh headless game over an in-memory save. Any line may
// fail as a script error or a failed expect; nothing may crash, hang, leak or hit undefined
// behaviour, and the save's counters never go negative.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/ScriptRunner.h"
#include "app/sim/ScriptValues.h"
#include "app/sim/SimFrameDriver.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/LocalAdvertService.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/store/MemoryStore.h"
#include "platform/headless/HeadlessRenderer.h"
#include "save/GameDB.h"
#include "scenes/GameScenes.h"

namespace {

// Frames an input may run in all (at 30 per second), so one input stays well under the time limit.
constexpr std::int64_t kFrameBudget = 300;
constexpr std::int64_t kMaxTapsPerLine = 60;
constexpr std::size_t kMaxLines = 64;

// The same line with its counts held within what is left of the budget, and no line that reads or
// writes a save file; anything else goes through as the fuzzer wrote it.
std::string Tame(const std::string& line, std::int64_t& framesLeft) {
  const std::vector<std::string> words = stall::SplitScriptLine(line);
  if (words.empty()) return line;
  if (words[0] == "scene") framesLeft -= 6;
  if (words[0] == "store" && words.size() >= 2 && (words[1] == "export" || words[1] == "import")) return "";
  if (words.size() != 2) return line;
  if (words[0] == "frames") {
    const auto count = stall::ParseInt64(words[1]);
    if (!count || *count < 0) return line;
    const std::int64_t frames = std::min(*count, std::max<std::int64_t>(framesLeft, 0));
    framesLeft -= frames;
    return "frames " + std::to_string(frames);
  }
  if (words[0] == "wait") {
    const stall::ActionArg arg = stall::ParseActionArg(words[1]);
    double seconds = -1.0;
    if (const auto* v = std::get_if<std::int64_t>(&arg)) seconds = static_cast<double>(*v);
    if (const auto* v = std::get_if<double>(&arg)) seconds = *v;
    if (!(seconds >= 0.0)) return line;
    const double allowed = static_cast<double>(std::max<std::int64_t>(framesLeft, 0)) / 30.0;
    if (seconds > allowed) seconds = allowed;
    framesLeft -= static_cast<std::int64_t>(seconds * 30.0) + 1;
    return "wait " + std::to_string(seconds);
  }
  const auto count = stall::ParseInt64(words[1]);
  if (words[0] == "tap" && count && *count > kMaxTapsPerLine) return "tap " + std::to_string(kMaxTapsPerLine);
  return line;
}

void CheckCounters(const stall::KeyValueStore& store) {
  for (std::string_view key : {stall::GameDB::DBKEY_MONEY_COUNT, stall::GameDB::DBKEY_GEM_COUNT,
                               stall::GameDB::DBKEY_SUBSCRIBER_COUNT}) {
    if (store.Has(key) && store.GetLong(key) < 0) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The game's own log lines are expected; the fuzzer's output stays readable without them.
  static const bool quiet = [] {
    stall::Log::SetListener({[](stall::LogLevel, std::string_view) {}, stall::LogLevel::Error});
    return true;
  }();
  (void)quiet;

  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  stall::MemoryStore store;
  stall::Resources resources(STALL_ASSET_DIR);
  stall::LocalAdvertService adverts;
  stall::NullAudioOutput audio;
  stall::HeadlessRenderer renderer;
  stall::ComponentRegistry registry;
  stall::RegisterGameComponents(registry);
  stall::GameDB::GetInstance().UseStore(&store);
  {
    stall::Engine engine(stall::EngineServices{&resources, &renderer, &audio, &store, &adverts, nullptr}, 1);
    stall::RegisterGameScenes(engine, registry, stall::GameOptions{});
    stall::SimFrameDriver driver(engine, 30, &adverts, &audio);
    std::ostringstream out;
    std::ostringstream err;
    stall::ScriptRunner runner(engine, driver, store, &adverts, out, err);
    std::string line;
    int lineNumber = 0;
    std::int64_t framesLeft = kFrameBudget;
    while (std::getline(script, line) && static_cast<std::size_t>(lineNumber) < kMaxLines) {
      runner.RunLine(Tame(line, framesLeft), ++lineNumber);
      CheckCounters(store);
    }
  }
  stall::GameDB::GetInstance().UseStore(nullptr);
  return 0;
}
