// Game resources by path relative to the asset root: "Json/Messages" -> assets/Json/Messages.json.
// Refuses absolute paths and paths that climb out of the root; never reads outside it.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stall {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The file behind a resource path; throws ResourceError for an unsafe path.
  std::filesystem::path Resolve(std::string_view path, std::string_view extension) const;
  // The text of a resource, or nothing when no such file exists. Throws for an unsafe path.
  std::optional<std::string> LoadText(std::string_view path, std::string_view extension = ".json") const;
  bool Exists(std::string_view path, std::string_view extension) const;

  // Serves every path that starts with prefix ("Json/") from another root instead: "Json/Messages"
  // becomes <root>/Json/Messages.json. The simulator's --data uses it; the same safety checks apply.
  void MapFolder(std::string prefix, std::filesystem::path root);

  // Where pictures, animations, layouts and sounds live under the root.
  static constexpr std::string_view kSpriteFolder = "sprites/";

 private:
  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::filesystem::path>> mapped_;
};

}  // namespace stall
