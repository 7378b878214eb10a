/*
 * Mirrors backups between an in-memory store, which answers the game's reads, and the page's store
 * behind the extern "C" calls. Load fills memory from the page's snapshot; Take and Drop change
 * memory first, then pass the same id to the page.
 */
#include "platform/web/WebBackups.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/store/SaveText.h"

extern "C" {
char* stall_backups_snapshot();
void stall_backup_put(const char* id, const char* text);
void stall_backup_drop(const char* id);
}

namespace stall {

void WebBackups::Load() {
  std::unique_ptr<char, decltype(&std::free)> text(stall_backups_snapshot(), &std::free);
  if (!text) return;
  // Exceptions are off: broken JSON gives a discarded value, which is not an array, so the load
  // ends quietly.
  const nlohmann::json rows = nlohmann::json::parse(text.get(), nullptr, false);
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    if (!row.is_array() || row.size() != 2 || !row[0].is_string() || !row[1].is_string()) continue;
    const std::string id = row[0].get<std::string>();
    const auto info = BackupInfoFromId(id);
    try {
      // Thrown so that a bad id and an unreadable text share one warning and the loop goes on.
      if (!info) throw SaveTextError("not a backup id");
      memory_.Restore(*info, SaveText::Read(row[1].get<std::string>()).entries);
    } catch (const SaveTextError& error) {
      Log::Warning("web backups: backup \"" + id + "\" cannot be read (" + error.what() + "); left as it is");
    }
  }
}

SaveBackupInfo WebBackups::Take(std::string_view why) {
  const SaveBackupInfo info = memory_.Take(why);
  const std::string text = SaveText::Write(SaveTextContent{"", "", memory_.Read(info.id)});
  stall_backup_put(info.id.c_str(), text.c_str());
  return info;
}

void WebBackups::Drop(std::string_view id) {
  memory_.Drop(id);
  const std::string key(id);
  stall_backup_drop(key.c_str());
}

}  // namespace stall
