// How a backup reads to the player, in the backup list, its question and the title's offer after a
// damaged save: when, why, and the playthrough, stage and money it holds.
#pragma once

#include <string>

#include "save/SaveBackupKeeper.h"

namespace stall {

class BackupText {
 public:
  // "2026-12-24 12:45 · 스테이지 이동\n2회차 3스테이지 · 123,456원"
  static std::string Row(const SaveBackupKeeper::Listed& backup);

  BackupText() = delete;
};

}  // namespace stall
