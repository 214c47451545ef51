/*
 * Calls the nav command in the test process with a built argument list, captures what it prints
 * and checks the surface and link counts of one world. The report holds two sections, area 0 only
 * and then all areas, and the test cuts the text between them so that each count is looked up in
 * its own section.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavCommand.h"
#include "support/EngineTest.h"

namespace islet::test {
namespace {

class WorldNavCommandTest : public EngineTest {};

// A world template's mesh is reported as the island starts and as it ends.
TEST_F(WorldNavCommandTest, WorldIsReportedWithTheFirstLandAndWithEveryLand) {
  std::vector<std::string> args = {"islet", "nav", "--scene", "Prefab/World/World_0"};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay unchanged until the command
  // returns.
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  int rc = app::RunNavCommand(static_cast<int>(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(rc, 0) << out;
  size_t first = out.find("Prefab/World/World_0, area 0 only");
  size_t all = out.find("Prefab/World/World_0, all areas");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(all, std::string::npos) << out;
  // The cut relies on the area 0 section coming first.
  const std::string start = out.substr(first, all - first), end = out.substr(all);
  // The line break in the pattern keeps a count such as 1 from matching 12.
  EXPECT_NE(start.find("surfaces: 1\n"), std::string::npos) << start;
  EXPECT_NE(start.find("links: 0\n"), std::string::npos) << start;
  EXPECT_NE(end.find("surfaces: 4\n"), std::string::npos) << end;
  EXPECT_NE(end.find("links: 4\n"), std::string::npos) << end;
}

}  // namespace
}  // namespace islet::test
