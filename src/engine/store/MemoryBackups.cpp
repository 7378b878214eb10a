/*
 * Keeps whole copies of a store's committed entries in a vector, oldest first. Take asks the
 * source for its entries and appends them under a new id, numbered against List; Restore finds the
 * place by id, and List walks backwards to give the newest first.
 */
#include "engine/store/MemoryBackups.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"

namespace stall {

std::vector<SaveBackupInfo> MemoryBackups::List() const {
  std::vector<SaveBackupInfo> list;
  list.reserve(kept_.size());
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) list.push_back(it->info);
  return list;
}

SaveBackupInfo MemoryBackups::Take(std::string_view why) {
  if (!source_) throw StoreError("backups: no save to copy");
  Kept kept{NewBackupInfo(why, List()), source_->CommittedEntries()};
  kept_.push_back(std::move(kept));
  return kept_.back().info;
}

StoreEntries MemoryBackups::Read(std::string_view id) const {
  const Kept* kept = Find(id);
  if (!kept) throw StoreError("backup \"" + std::string(id) + "\" not found");
  return kept->entries;
}

void MemoryBackups::Drop(std::string_view id) {
  std::erase_if(kept_, [id](const Kept& k) { return k.info.id == id; });
}

void MemoryBackups::Restore(const SaveBackupInfo& info, StoreEntries entries) {
  // Dropping first makes a second restore of one id replace the copy; the new one goes before the
  // first larger id.
  Drop(info.id);
  const auto at = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.info.id > info.id; });
  kept_.insert(at, Kept{info, std::move(entries)});
}

const MemoryBackups::Kept* MemoryBackups::Find(std::string_view id) const {
  for (const Kept& k : kept_) {
    if (k.info.id == id) return &k;
  }
  return nullptr;
}

}  // namespace stall
