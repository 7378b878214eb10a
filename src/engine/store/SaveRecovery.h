// Opening the desktop save so that a damaged file neither stops the game nor gets lost: a save
// that cannot be opened or read as a store is moved aside under a new name with its -wal and
// -shm companions, and a fresh store starts in its place.
// Must never write to, overwrite or delete a damaged save, nor move a save that is only out of
// reach: a refusal (a read-only file or folder, a folder in its place, a save another game holds)
// reaches the caller as SaveRefusedError, with the save where it was.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/SqliteStore.h"

namespace stall {

// A healthy save this game may not use now; the message says why and how to fix it.
class SaveRefusedError : public StoreError {
 public:
  using StoreError::StoreError;
};

class SaveRecovery {
 public:
  struct Result {
    std::unique_ptr<SqliteStore> store;
    // Where the damaged save now is; empty when the save opened as it was.
    std::optional<std::filesystem::path> keptAs;
    // Why the save could not be used (the store's own error); empty when it could.
    std::string problem;
  };

  // Opens the save, or keeps a damaged one aside and opens a fresh store at the same path.
  // Throws SaveRefusedError when the save is out of reach, StoreError when a fresh store cannot be made.
  static Result OpenOrRecover(const std::filesystem::path& file);
  // The same with the moment that names the kept file.
  static Result OpenOrRecover(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

  // "<stem>.damaged-<UTC YYYYMMDDTHHMMSSZ><extension>" beside the save, with "-2", "-3", ... added
  // before the extension until neither the name nor its -wal and -shm companions exist.
  static std::filesystem::path AsideName(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now);
  // The same with another word in place of "damaged" ("kept": a copy of a readable save).
  static std::filesystem::path AsideName(const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point now, std::string_view tag);

  SaveRecovery() = delete;
};

}  // namespace stall
