#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/NavMeshFile.h"
#include "app/TempDir.h"
#include "support/NavTest.h"

namespace islet::app {
namespace {

namespace fs = std::filesystem;

// An island of two lands joined by a link, scanned by graphs whose first scans use a mesh file.
class NavMeshFileTest : public test::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Land("Home", 0, 20, 0, 20);
    Land("East", 23, 35, 4, 12);
    Link({19.5f, 0, 8}, {23.5f, 0, 8});
    NavGraph::UseStore(&store);
  }
  void TearDown() override {
    NavGraph::UseStore(nullptr);
    NavTest::TearDown();
  }
  // A first scan by a new graph: how many tiles it rasterised, and its tiles.
  static std::pair<int, std::map<std::tuple<int, int, int>, std::vector<unsigned char>>> FirstScan() {
    NavGraph* g = Node::Create("First")->AddComponent<NavGraph>();
    EXPECT_TRUE(g->Scan());
    auto result = std::make_pair(g->RebuiltTileCount(), TileBytes(*g));
    Engine::Destroy(g->GetNode());
    Tick();
    return result;
  }
  std::string Kept() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& bytes) const { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

  TempDir dir;
  fs::path file = dir.Path() / "cache" / "nav-mesh";
  NavMeshFile store{file};
};

// The first scan keeps its layers; the next first scan of the same scene reads them instead of
// rasterising, and its mesh is the same, tile for tile; a rescan after that still knows which
// tiles it can keep.
TEST_F(NavMeshFileTest, AKeptScanGivesTheSameMeshWithoutRasterising) {
  ASSERT_TRUE(graph->Scan());
  EXPECT_GT(graph->RebuiltTileCount(), 0);
  ASSERT_TRUE(fs::exists(file));
  const std::string kept = Kept();

  auto [rebuilt, tiles] = FirstScan();
  EXPECT_EQ(rebuilt, 0);
  EXPECT_TRUE(tiles == TileBytes(*graph));
  EXPECT_EQ(Kept(), kept) << "a scan that rasterised nothing leaves the file as it is";

  NavGraph* read = Node::Create("Read")->AddComponent<NavGraph>();
  ASSERT_TRUE(read->Scan());
  ASSERT_EQ(read->RebuiltTileCount(), 0);
  ASSERT_TRUE(read->Scan());
  EXPECT_EQ(read->RebuiltTileCount(), 0) << "the rescan compares with what the read scan saw";
  EXPECT_TRUE(TileBytes(*read) == TileBytes(*graph));
}

// Whatever is in doubt makes the first scan rasterise again, and the mesh is still the one a
// scan builds: other surfaces, a damaged, cut or emptied file, another program's file.
TEST_F(NavMeshFileTest, AnythingInDoubtRasterisesAgain) {
  ASSERT_TRUE(graph->Scan());
  const std::string kept = Kept();
  ASSERT_GT(kept.size(), 100u);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  Node* moved = nullptr;
  const Case cases[] = {
      {"a land moved", [&] { moved = Land("South", 4, 10, -8, -1); }},
      {"one byte of a layer", [&] { std::string b = kept; b[b.size() / 2] ^= 1; Write(b); }},
      {"the file cut short", [&] { Write(kept.substr(0, kept.size() - 9)); }},
      {"an empty file", [&] { Write(""); }},
      {"another program's file", [&] { std::string b = kept; b[20] ^= 1; Write(b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kept);
    c.change();
    NavGraph::UseStore(nullptr);
    auto [unused, built] = FirstScan();
    NavGraph::UseStore(&store);
    auto [rebuilt, tiles] = FirstScan();
    EXPECT_GT(rebuilt, 0);
    EXPECT_TRUE(tiles == built);
    if (moved) {
      Engine::Destroy(moved);
      Tick();
      moved = nullptr;
    }
  }
}

}  // namespace
}  // namespace islet::app
