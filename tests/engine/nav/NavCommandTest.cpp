/*
 * Runs the nav command in-process against template fixtures and checks its printed report, its
 * exit status and the report built straight from a node tree. The fixture points the global
 * content root at the test templates and puts the old one back afterwards. Run turns a list of
 * words into argv, captures the output and returns the status.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/NavCommand.h"
#include "engine/assets/ContentRoot.h"
#include "support/NavTest.h"

namespace islet::test {
namespace {

using ::testing::HasSubstr;

class NavCommandTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = ContentRoot::Get();
    ContentRoot::Set(ISLET_TESTS_DIR "/engine/nav/fixtures");
  }
  void TearDown() override {
    ContentRoot::Set(saved_);
    EngineTest::TearDown();
  }
  // The words are taken by value because argv needs writable characters. The pointers are
  // collected only after the insert, which may move the strings, and stay valid until Run returns.
  // Error output is captured too but dropped.
  static int Run(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), {"islet", "nav"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int rc = app::RunNavCommand(static_cast<int>(argv.size()), argv.data());
    std::string text = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    if (out) *out = text;
    return rc;
  }

 private:
  std::filesystem::path saved_;
};

TEST_F(NavCommandTest, ReportsSurfacesLinksAndCutsOfATemplate) {
  std::string out;
  ASSERT_EQ(Run({"--scene", "TwoIslands"}, &out), 0);
  EXPECT_THAT(out, HasSubstr("navigation mesh of TwoIslands\n"));
  EXPECT_THAT(out, HasSubstr("  surfaces: 2\n"));
  EXPECT_THAT(out, HasSubstr("  bounds: (-10, -1, -5) to (12, 0, 5)\n"));
  EXPECT_THAT(out, HasSubstr("  links: 1\n"));
  EXPECT_THAT(out, HasSubstr("Jump: (-0.3, 0, 0) <-> (2.3, 0, 0)\n"));
  EXPECT_THAT(out, HasSubstr("NavMeshRefresh: cylinder at (-5, 0, 3), enabled, carved\n"));
}

// Status 2 stands for wrong usage: no arguments, --scene without a name, or an unknown option even
// beside a valid scene. A template that cannot be found gives 1, and asking for help gives 0.
TEST_F(NavCommandTest, ExitStatusForUsageAndMissingTemplates) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  for (const Case& c : std::vector<Case>{{{"--help"}, 0},
                                         {{}, 2},
                                         {{"--scene"}, 2},
                                         {{"--scene", "TwoIslands", "--bogus"}, 2},
                                         {{"--scene", "NoSuchTemplate"}, 1}}) {
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    EXPECT_EQ(Run(c.args), c.status) << joined;
  }
}

TEST_F(NavCommandTest, ReportOfATreeWithoutAGraphLeavesTheTreeAsItWas) {
  Node* root = Node::Create("Root");
  Node* land = Node::Create("Land", root);
  land->AddComponent<NavSurface>()->SetSize({6, 1, 6});
  app::NavReport r = app::BuildNavReport(root);
  EXPECT_TRUE(r.built);
  EXPECT_GT(r.polygons, 0);
  // The tree has no NavGraph, yet a mesh is built. Land must still be the root's only child
  // afterwards, so nothing added for the build may remain there.
  EXPECT_EQ(root->ChildCount(), 1);
}

}  // namespace
}  // namespace islet::test
