/*
 * Turns resource paths into files under the asset root and reads them whole. LoadText and Exists
 * go through Resolve first, so a refused path throws before the disk is touched, while a missing
 * file is an ordinary result.
 */
#include "engine/Resources.h"

#include <cstdio>

namespace stall {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::Resolve(std::string_view path, std::string_view extension) const {
  const std::filesystem::path relative{std::string(path)};
  if (path.empty()) throw ResourceError("resource path is empty");
  if (relative.is_absolute() || path.front() == '/' || path.front() == '\\') {
    throw ResourceError("resource path \"" + std::string(path) + "\" is absolute; use a path under assets/");
  }
  // Whole path components are compared, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& part : relative) {
    if (part == "..") {
      throw ResourceError("resource path \"" + std::string(path) + "\" climbs out of assets/ with ..");
    }
  }
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos) {
    throw ResourceError("resource path \"" + std::string(path) + "\" has a drive or backslash; use / only");
  }
  // Mappings are tried in the order they were added and the first match wins, so a narrower prefix
  // must be added before a broader one.
  for (const auto& [prefix, root] : mapped_) {
    if (path.starts_with(prefix)) return root / (std::string(path) + std::string(extension));
  }
  return root_ / (std::string(path) + std::string(extension));
}

void Resources::MapFolder(std::string prefix, std::filesystem::path root) {
  mapped_.emplace_back(std::move(prefix), std::move(root));
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) const {
  const auto file = Resolve(path, extension);
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return std::nullopt;
  // Whole blocks: a stream copied into a string stream goes a character at a time, which in the
  // phone build made reading a scene's layout cost more than parsing it.
  std::string text;
  char block[16384];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in)) > 0) text.append(block, got);
  // The error flag must be read before fclose ends the stream; a broken read gives nothing rather
  // than partial text.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  return text;
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
  std::error_code ec;
  // With the error_code overload a failed lookup answers false instead of throwing.
  return std::filesystem::is_regular_file(Resolve(path, extension), ec);
}

}  // namespace stall
