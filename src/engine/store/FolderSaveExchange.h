// Save files in one folder of the desktop (the save's own): export writes a new file there, never
// replacing one; import takes the newest "stallstream-save-*.txt" in it.
#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/store/SaveFileExchange.h"

namespace stall {

class FolderSaveExchange : public SaveFileExchange {
 public:
  static constexpr std::string_view kPrefix = "stallstream-save-";
  static constexpr std::string_view kSuffix = ".txt";
  // A save file is small; anything larger is not one.
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;

  explicit FolderSaveExchange(std::filesystem::path folder) : folder_(std::move(folder)) {}

  std::string Place() const override;
  // Written under a temporary name and linked into place; "-2", "-3", ... when the name is taken.
  std::string Offer(std::string_view name, std::string_view text) override;
  void Pick() override;
  std::optional<Picked> TakePicked() override;

 private:
  std::filesystem::path folder_;
  std::optional<Picked> picked_;
};

}  // namespace stall
