/*
 * Checks the loaders of the local asset manager against a fixture content tree, and the AssetMgr
 * cache in front of them. The loaders build their paths from short arguments; on a miss they
 * return null or an empty optional and log one error that names what was asked for.
 */
#include "game/model/framework/LocalAssetMgr.h"

#include <functional>
#include <string>
#include <vector>

#include "game/view/framework/AssetMgr.h"
#include "support/EngineTest.h"
#include "support/ScopedContentRoot.h"

namespace islet {
namespace {

class LocalAssetMgrTest : public test::EngineTest {
 protected:
  static LocalAssetMgr& mgr() { return LocalAssetMgr::Instance(); }
  // Content lookups go to the assets fixture while this member lives, which is one test, since
  // gtest builds a new fixture object for each.
  test::ScopedContentRoot root_{test::ScopedContentRoot::Fixture("assets")};
};

TEST_F(LocalAssetMgrTest, LoadersFindTheirAssets) {
  LogCapture log;
  auto text = mgr().Load_RefData("refdata/shop");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr(0, 6), "title\n");
  EXPECT_EQ(mgr().Load_Prefab("World/World_0")->Name(), "World_0");
  EXPECT_NE(mgr().Load_UI("Main")->Find("Root"), nullptr);
  EXPECT_EQ(mgr().Load_UIPrefab("WindowMask")->Name(), "WindowMask");
  EXPECT_EQ(mgr().Load_UISprite("UI", "Wood")->name, "Wood");
  EXPECT_EQ(mgr().Load_Asset<Material>("Materials", "Lucency")->name, "Lucency");
  // Load_Prefab adds the Prefab folder itself, so both calls name the same template, and they
  // return the same pointer rather than two copies.
  EXPECT_EQ(mgr().Load_Asset<Node>("Prefab/World", "World_0"), mgr().Load_Prefab("World/World_0"));
  EXPECT_TRUE(mgr().Load_Asset<std::string>("refdata", "shop"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalAssetMgrTest, MissingAssetsLogTheirMessageAndGiveNothing) {
  struct Case {
    std::function<bool()> load;  // true when something came back
    const char* message;
  };
  // The lambdas reduce pointer and optional results to one bool, so that loaders with different
  // return types fit one table.
  const Case cases[] = {
      {[] { return mgr().Load_RefData("refdata/nope").has_value(); }, "Failed Load_RefData from refdata/nope"},
      {[] { return mgr().Load_Prefab("World/Nope") != nullptr; }, "Failed Load_Prefab from Prefab/World/Nope"},
      {[] { return mgr().Load_UI("Nope") != nullptr; }, "Failed UIPrb_Local from ui/Win_Nope"},
      {[] { return mgr().Load_UIPrefab("Nope") != nullptr; }, "Failed Load_UIPrefab from ui/Prefab/Nope"},
      {[] { return mgr().Load_UISprite("UI", "Nope") != nullptr; }, "Load_UISprite: sprite = Nope, failed!"},
      {[] { return mgr().Load_Music("bgm").has_value(); }, "Failed Load_Music from Sound/bgm"},
      {[] { return mgr().Load_Asset<Material>("Materials", "Nope") != nullptr; },
       "Failed Load_Asset from Materials/Nope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // A new capture for each case keeps one loader's errors out of the next comparison.
    LogCapture log;
    EXPECT_FALSE(c.load());
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    // Comparing the whole list also fails on a second error line, which a Contains check would let
    // through.
    EXPECT_EQ(errors, std::vector<std::string>{c.message});
  }
}

TEST_F(LocalAssetMgrTest, AssetMgrCachesByAssetName) {
  AssetMgr& assets = AssetMgr::Instance();
  MaterialHandle m = assets.GetMaterial("Materials", "Lucency");
  ASSERT_NE(m, nullptr);
  // The folder is not part of the cache key: Elsewhere is ignored because Lucency is already
  // loaded. Two materials with one name in different folders would therefore both give the one
  // loaded first.
  EXPECT_EQ(assets.GetMaterial("Elsewhere", "Lucency"), m);
  SpriteHandle s = assets.GetSprite("Atlas/UI", "Wood");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(assets.GetSprite("Atlas/UI", "Wood"), s);
  LogCapture log;
  EXPECT_EQ(assets.GetPhysicMaterial("Physics", "Ice"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed Load_Asset from Physics/Ice"));
}

}  // namespace
}  // namespace islet
