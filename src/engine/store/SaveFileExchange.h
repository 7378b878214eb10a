// Where the player's save files go and come from: a folder on the desktop, the browser's
// downloads, share sheet and file picker on the web. Moves text only; never reads what it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace stall {

class SaveFileExchange {
 public:
  struct Picked {
    std::string name;
    std::string text;
    // Why no file came (nothing to pick, unreadable); empty when one did.
    std::string error;
  };

  virtual ~SaveFileExchange() = default;

  // Where exported files go and imported ones are looked for, as the window shows it.
  virtual std::string Place() const = 0;
  // Hands a file to the player; returns where it went. Throws StoreError when it cannot.
  virtual std::string Offer(std::string_view name, std::string_view text) = 0;
  // Asks for a file; TakePicked has the answer once there is one (at once on the desktop, after
  // the player has chosen on the web). A second Pick before the answer replaces the first.
  virtual void Pick() = 0;
  virtual std::optional<Picked> TakePicked() = 0;
};

}  // namespace stall
