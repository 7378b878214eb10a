// The save as a text file a player can carry to another device: versioned, one entry a line, with
// the game's version and a checksum over everything above it. The same bytes on every backend.
//
//   stallstream-save 1
//   game 1.0.0
//   taken 2026-12-24T12:45:00Z
//   entries 2
//   db_money_count int64 1500
//   is_auto_click_enabled bool true
//   checksum fnv1a64 3f2a...(16 hex digits)
//
// Keys are written with %XX for any byte outside A-Z a-z 0-9 _ . - so a line always splits on
// spaces. Reading accepts CRLF line ends. Knows nothing of the game's keys (the game checks those).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/store/StoreEntry.h"

namespace stall {

// A file that is not a save of this format; the message names the line and what is wrong.
class SaveTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SaveTextContent {
  std::string gameVersion;
  // UTC, "YYYY-MM-DDTHH:MM:SSZ"; informative only.
  std::string taken;
  StoreEntries entries;
};

class SaveText {
 public:
  static constexpr int kFormatVersion = 1;
  static constexpr std::string_view kMagic = "stallstream-save";

  static std::string Write(const SaveTextContent& content);
  // Throws SaveTextError for another file, a newer format, a wrong checksum, a malformed line, a
  // duplicate key or a value outside its type.
  static SaveTextContent Read(std::string_view text);

  // The text with its checksum line added (the body ends in a line break).
  static std::string Sealed(std::string body);
  // 64-bit FNV-1a; the checksum line holds it as 16 lower-case hex digits.
  static std::uint64_t Checksum(std::string_view bytes);

  SaveText() = delete;
};

}  // namespace stall
