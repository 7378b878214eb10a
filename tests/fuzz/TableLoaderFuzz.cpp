// libFuzzer target for the table loader: any bytes given as a table resource must load or throw
// TableError or ResourceError, never crash, hang or throw anything else. The input is written to
// one file in a private temporary asset folder and every table path links to it, so the same
// bytes go through the raw reader and through each record loader the game runs at start.
// Must not touch the real assets or any save: the save store is in memory.
// Build and run: tools/fuzz.sh 60 TableLoaderFuzz (the target is in tests/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/CharacterScriptInfo.h"
#include "data/GemLevelInfo.h"
#include "data/GuestInfo.h"
#include "data/InAppInfo.h"
#include "data/MessageInfo.h"
#include "data/MissionInfo.h"
#include "data/MukbangGuestScriptInfo.h"
#include "data/MukbangLevelInfo.h"
#include "data/MukbangPointInfo.h"
#include "data/NextGameCostInfo.h"
#include "data/PlayerLevelInfo.h"
#include "data/StMissionCostTable.h"
#include "data/StageInfo.h"
#include "data/SubscriberInfo.h"
#include "data/TableError.h"
#include "data/Utils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/store/MemoryStore.h"
#include "save/GameDB.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTablePaths[] = {
    "Json/Messages",        "Json/Next_game_cost",   "Json/Player_level_cost", "Json/Guest_cost",
    "Json/Character_script", "Json/mukbang_guest_script", "Json/Mukbang_point", "Json/subscriber_buff",
    "Json/In_app",          "Json/st1_mission_cost", "Json/st2_mission_cost", "Json/st3_mission_cost",
    "Json/st4_mission_cost", "Json/st5_mission_cost", "Json/st6_mission_cost"};

fs::path gRoot;
fs::path gInput;
stall::MemoryStore gStore;

void RemoveRoot() {
  std::error_code ignored;
  fs::remove_all(gRoot, ignored);
}

// A fresh folder under the system temp dir whose every table file links to one input file.
void MakeAssetFolder() {
  std::string pattern = (fs::temp_directory_path() / "stall-tablefuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  gRoot = pattern;
  std::atexit(RemoveRoot);
  fs::create_directories(gRoot / "Json");
  gInput = gRoot / "input.json";
  std::ofstream(gInput).put('{');
  for (std::string_view path : kTablePaths) {
    fs::create_symlink(gInput, gRoot / (std::string(path) + ".json"));
  }
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream out(gInput, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

// Runs one loader; the table errors are the expected answer to bad bytes, anything else escapes.
template <class Load>
bool Try(Load&& load) {
  try {
    load();
    return true;
  } catch (const stall::TableError&) {
  } catch (const stall::ResourceError&) {
  }
  return false;
}

stall::NextGameCostInfo Cost(std::int32_t multiplier) {
  stall::NextGameCostInfo info;
  info.game = 1;
  info.clickCost = 10;
  info.costMulipleValue = multiplier;
  return info;
}

void LoadRecords(const stall::Resources& resources, std::int32_t stageId, const stall::NextGameCostInfo& cost) {
  const stall::GameDB& gameDB = stall::GameDB::GetInstance();
  Try([&] { stall::StageInfo::Load(resources, stageId, cost); });
  Try([&] { stall::MissionInfo::Load(resources, gameDB, stageId, cost); });
  Try([&] { stall::PlayerLevelInfo::Load(resources, stageId, cost); });
  Try([&] { stall::GuestInfo::Load(resources, cost); });
  Try([&] { stall::GemLevelInfo::Load(resources, cost); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Bad cells warn on every run; the log would drown the fuzzer's own output.
  stall::Log::SetSink([](stall::LogLevel, std::string_view) {});
  stall::GameDB::GetInstance().UseStore(&gStore);
  MakeAssetFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  const stall::Resources resources(gRoot);
  const auto stageId = static_cast<std::int32_t>(1 + size % 6);

  // Bytes the raw reader refuses fail every loader the same way; the loaders are for the rest.
  const bool readable = Try([&] {
    const stall::TableData table = stall::Utils::LoadJsonFromFile(resources, "Json/Messages");
    if (table.path != "Json/Messages") std::abort();
  });
  if (!readable) return 0;
  Try([&] { stall::StMissionCostTable::Load(resources, stageId); });
  Try([&] { stall::MessageInfo::Load(resources); });
  Try([&] { stall::CharacterScriptInfo::Load(resources); });
  Try([&] { stall::MukbangGuestScriptInfo::Load(resources); });
  Try([&] { stall::MukbangLevelInfo::Load(resources); });
  Try([&] { stall::MukbangPointInfo::Load(resources); });
  Try([&] { stall::SubscriberInfo::Load(resources); });
  Try([&] { stall::InAppInfo::Load(resources); });

  // Prices are multiplied by the playthrough's multiplier: an ordinary one, a large one or the
  // largest, picked by the input so that each run parses every table once or twice.
  constexpr std::int32_t kMultipliers[] = {1, 1000, std::numeric_limits<std::int32_t>::max()};
  LoadRecords(resources, stageId, Cost(kMultipliers[size % 3]));

  // As at start: the playthrough costs come from the same bytes and price the other tables.
  std::vector<stall::NextGameCostInfo::Entry> entries;
  if (Try([&] { entries = stall::NextGameCostInfo::Load(resources); })) {
    const std::int32_t gameNth = size % 2 == 0 ? 1 : stall::NextGameCostInfo::MAX_GAME_NTH + 1;
    const stall::NextGameCostInfo* cost = nullptr;
    Try([&] { cost = &stall::NextGameCostInfo::Select(entries, gameNth, stageId); });
    if (cost != nullptr) LoadRecords(resources, stageId, *cost);
  }
  return 0;
}
