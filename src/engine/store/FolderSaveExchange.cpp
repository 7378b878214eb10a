/*
 * Exports and imports saves as plain files in one folder. An export is written in full beside its
 * target and then linked to the final name, so a partial file never appears under it. An import is
 * two steps: Pick stores a result, either text or an error message, and TakePicked hands it over
 * once.
 */
#include "engine/store/FolderSaveExchange.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace stall {

namespace fs = std::filesystem;

namespace {

// Numbers go before the extension: a taken "a.txt" leads to "a-2.txt". The name is only free at
// the time of the check.
fs::path FreeName(const fs::path& folder, std::string_view name) {
  const fs::path wanted = folder / std::string(name);
  std::error_code ec;
  if (!fs::exists(wanted, ec)) return wanted;
  for (int n = 2;; ++n) {
    fs::path next = folder / (wanted.stem().string() + "-" + std::to_string(n) + wanted.extension().string());
    if (!fs::exists(next, ec)) return next;
  }
}

}  // namespace

std::string FolderSaveExchange::Place() const { return fs::absolute(folder_).lexically_normal().string(); }

std::string FolderSaveExchange::Offer(std::string_view name, std::string_view text) {
  const fs::path target = FreeName(folder_, name);
  fs::path temp = target;
  // The added ending also keeps an unfinished file out of Pick, which wants names ending in
  // kSuffix.
  temp += ".new";
  std::error_code ignored;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      fs::remove(temp, ignored);
      throw StoreError("cannot write " + temp.string());
    }
  }
  std::error_code ec;
  // Creating a hard link fails if the target exists, where a rename could replace it, so a file
  // that appeared after FreeName is kept.
  fs::create_hard_link(temp, target, ec);
  fs::remove(temp, ignored);
  if (ec) throw StoreError("cannot write " + target.string() + " (" + ec.message() + ")");
  return target.string();
}

void FolderSaveExchange::Pick() {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(kPrefix) && name.ends_with(kSuffix)) found.push_back(it->path());
  }
  if (found.empty()) {
    picked_ = Picked{"", "", "no save file in " + Place() + " (put a " + std::string(kPrefix) + "....txt file there)"};
    return;
  }
  // The names carry the moment of export, so the largest is the newest.
  const fs::path newest = *std::max_element(found.begin(), found.end());
  Picked picked{newest.filename().string(), "", ""};
  const std::uintmax_t size = fs::file_size(newest, ec);
  std::ifstream in(newest, std::ios::binary);
  // The size is only meaningful when ec is clear, so this test comes before the limit.
  if (ec || !in) {
    picked.error = "cannot read " + newest.string();
  } else if (size > kMaxBytes) {
    picked.error = newest.string() + " is too large to be a save file";
  } else {
    picked.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  picked_ = std::move(picked);
}

std::optional<SaveFileExchange::Picked> FolderSaveExchange::TakePicked() {
  std::optional<Picked> picked = std::move(picked_);
  // Moving from an optional leaves it engaged, so without the reset a second call would return a
  // hollow result.
  picked_.reset();
  return picked;
}

}  // namespace stall
