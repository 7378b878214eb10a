// Save files in the browser (files.js): export is the share sheet where the browser can share
// files, else a download; import is the file picker, answered in a later frame.
#pragma once

#include <optional>

#include "engine/store/SaveFileExchange.h"

namespace stall {

class WebSaveExchange : public SaveFileExchange {
 public:
  std::string Place() const override;
  std::string Offer(std::string_view name, std::string_view text) override;
  void Pick() override;
  std::optional<Picked> TakePicked() override;
};

}  // namespace stall
