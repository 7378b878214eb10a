/*
 * Checks that asset names resolve to paths under the root or are refused, and that loading a
 * missing file gives an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"

namespace stall {
namespace {

TEST(Resources, RefusesPathsThatLeaveTheAssetRoot) {
  Resources resources("/tmp/assets-root");
  // Backslashes and drive letters are refused whatever the platform, and "Json/.." is refused
  // although it leads no further than the root itself.
  for (const char* bad : {"/etc/passwd", "../secret", "Json/../../x", "Json/..", "C:\\x", "a\\..\\b", ""}) {
    EXPECT_THROW(resources.Resolve(bad, ".json"), ResourceError) << bad;
  }
  EXPECT_EQ(resources.Resolve("Json/Messages", ".json"), std::filesystem::path("/tmp/assets-root/Json/Messages.json"));
}

TEST(Resources, LoadsTextAndReportsMissingFilesAsNothing) {
  // A real directory under the system's temporary path, removed again at the end of the test.
  const auto root = std::filesystem::temp_directory_path() / "stall-resources-test";
  std::filesystem::create_directories(root / "Json");
  std::ofstream(root / "Json" / "T.json") << "{\"data\": []}";
  Resources resources(root);
  EXPECT_EQ(resources.LoadText("Json/T").value(), "{\"data\": []}");
  EXPECT_FALSE(resources.LoadText("Json/Missing").has_value());
  EXPECT_TRUE(resources.Exists("Json/T", ".json"));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace stall
