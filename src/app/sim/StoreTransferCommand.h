// The simulator's store lines for save files and backups, so tests drive export, import and
// restore as a player would, without the option window:
//   store export FILE        the save as a save file
//   store import FILE        checked like the window's import, then the save replaced (a backup first)
//   store backup [WHY]       a backup now, by the game's rules (default why: "session")
//   store backups            one line per backup, newest first: "backup N ID playthrough P stage S money M"
//   store restore N          the N-th newest backup in place of the save (a backup of it first)
// A loaded scene keeps what it read; load a scene afterwards to play on from the new save.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/store/KeyValueStore.h"

namespace stall {

class StoreTransferCommand {
 public:
  // True when the words are one of the lines above (and it ran); throws ScriptError when it fails.
  static bool Run(const std::vector<std::string>& words, KeyValueStore& store, const Resources& resources,
                  std::ostream& out);

  StoreTransferCommand() = delete;
};

}  // namespace stall
