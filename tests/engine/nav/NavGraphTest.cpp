/*
 * Builds small scenes of land, links and cuts, turns them into a mesh with Scan, and reads the
 * result back through path and nearest-point queries, counters and raw tile bytes. Surfaces are
 * read when Scan runs, while a cut that is added, moved or switched off takes effect at the next
 * Tick, so a check is valid only after the matching call. The tests share the fixture's graph;
 * where a rescan has to equal a first scan, a second graph in the same scene is the reference. The
 * last test leaves the mesh aside and loads the components from JSON.
 */
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "support/NavTest.h"

namespace islet::test {
namespace {

using NavGraphTest = NavTest;

// Had the hidden land counted, the bounds would reach x = 40, so a maximum of 10 shows that it was
// left out of the extent as well as the count.
TEST_F(NavGraphTest, ScanBuildsFromActiveSurfacesOnly) {
  Land("A", -10, 10, -10, 10);
  Node* hidden = Land("Hidden", 30, 40, -5, 5);
  hidden->SetActive(false);
  ASSERT_TRUE(graph->Scan());
  EXPECT_EQ(graph->SurfaceCount(), 1);
  EXPECT_GT(graph->PolygonCount(), 0);
  EXPECT_NEAR(graph->BoundsMin().x, -10, 1e-4);
  EXPECT_NEAR(graph->BoundsMax().x, 10, 1e-4);
  EXPECT_NEAR(graph->BoundsMax().y, 0, 1e-4);
  // The query starts 3 above the land and has to drop onto it. Recast rounds heights to cells, so
  // the mesh may lie slightly off y = 0, hence the wider tolerance.
  auto p = graph->NearestPoint({3, 3, 2});
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->y, 0, 0.15);
  // This is the middle of the hidden land, 25 away from the active edge at x = 10.
  EXPECT_FALSE(graph->NearestPoint({35, 0, 0}));
}

TEST_F(NavGraphTest, ScanWithoutSurfacesFailsAndLeavesNoMesh) {
  LogCapture log;
  EXPECT_FALSE(graph->Scan());
  EXPECT_FALSE(graph->HasMesh());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no walkable surface"));
  // A graph without a mesh can still be queried: it answers None, where a goal that is merely out
  // of reach gives Partial.
  EXPECT_EQ(graph->FindPath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::None);
}

// A rescan that cannot build leaves nothing of the mesh before it: no polygons, no links, a
// new generation for the agents to notice.
TEST_F(NavGraphTest, RescanWithUnbuildableSettingsDropsTheOldMesh) {
  Land("A", -10, 0, -5, 5);
  Land("B", 2, 12, -5, 5);
  // The link ends lie 0.3 inside each land and span the gap from x = 0 to x = 2, so the good scan
  // has a link to lose as well as polygons.
  Link({-0.3f, 0, 0}, {2.3f, 0, 0});
  const NavGraphSettings good = graph->Settings();
  // Each case spoils one setting of a good copy, so a refusal points at that setting alone. NaN
  // compares false with every number, so a plain test for a size of zero or less would let it
  // through.
  const struct {
    const char* what;
    void (*spoil)(NavGraphSettings&);
  } cases[] = {
      {"tiny tiles", [](NavGraphSettings& s) { s.tileSize = 7; }},
      {"huge tiles", [](NavGraphSettings& s) { s.tileSize = 251; }},
      {"flat cells", [](NavGraphSettings& s) { s.cellHeight = 0; }},
      {"cells of no size", [](NavGraphSettings& s) { s.cellSize = std::nanf(""); }},
      {"no room for cuts", [](NavGraphSettings& s) { s.maxObstacles = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left no mesh, so a good one is built anew; otherwise the checks for
    // emptiness would pass without the failed scan having dropped anything.
    graph->SetSettings(good);
    ASSERT_TRUE(graph->Scan());
    ASSERT_EQ(graph->Links().size(), 1u);
    const uint64_t generation = graph->Generation();

    NavGraphSettings bad = good;
    c.spoil(bad);
    graph->SetSettings(bad);
    LogCapture log;
    EXPECT_FALSE(graph->Scan());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad settings"));
    EXPECT_FALSE(graph->HasMesh());
    EXPECT_EQ(graph->PolygonCount(), 0);
    EXPECT_TRUE(graph->Links().empty());
    EXPECT_EQ(graph->SurfaceCount(), 0);
    EXPECT_NE(graph->Generation(), generation);
    EXPECT_EQ(graph->FindPath({-5, 0, 0}, {7, 0, 0}).status, NavPathStatus::None);
  }
}

TEST_F(NavGraphTest, RescanMakesANewAreaReachable) {
  Land("A", -10, 0, -5, 5);
  // B meets A at x = 0, so once it is active the two form one floor and the path needs no link.
  Node* risen = Land("B", 0, 10, -5, 5);
  risen->SetActive(false);
  ASSERT_TRUE(graph->Scan());
  EXPECT_FALSE(graph->NearestPoint({8, 0, 0}));
  const uint64_t before = graph->Generation();

  risen->SetActive(true);
  EXPECT_FALSE(graph->NearestPoint({8, 0, 0})) << "surfaces are read at scan only";
  ASSERT_TRUE(graph->Scan());
  EXPECT_NE(graph->Generation(), before);
  NavPath path = graph->FindPath({-8, 0, 0}, {8, 0, 0});
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_FALSE(path.points.empty());
  EXPECT_NEAR(path.points.back().x, 8, 0.1);
}

// A rise rasterises only the tiles its land reaches, wherever it extends the bounds, and
// leaves the mesh the same, tile for tile, as a first scan of the same scene.
TEST_F(NavGraphTest, ARescanRebuildsOnlyTheTilesOfWhatRoseAndMatchesAFullScan) {
  Land("Home", 0, 20, 0, 20);
  ASSERT_TRUE(graph->Scan());
  // The first scan has no earlier tiles to keep, so it must rasterise some.
  EXPECT_GT(graph->RebuiltTileCount(), 0);
  // West and North lie outside Home and stretch the bounds to lower x and higher z, while Within
  // lies inside it. Equal link ends mean that no link is made.
  struct Rise {
    const char* name;
    float x0, x1, z0, z1;
    Vector3 linkFrom, linkTo;
  };
  // The lands add up: West is still active when North rises, so each round rescans a larger scene.
  for (const Rise& r : {Rise{"West", -14, -2, 4, 10, {0.5f, 0, 7}, {-2.5f, 0, 7}},
                        Rise{"North", 4, 10, 22, 30, {7, 0, 19.5f}, {7, 0, 22.5f}},
                        Rise{"Within", 8, 12, 8, 12, {}, {}}}) {
    SCOPED_TRACE(r.name);
    Node* land = Land(r.name, r.x0, r.x1, r.z0, r.z1);
    land->SetActive(false);
    ASSERT_TRUE(graph->Scan());
    EXPECT_EQ(graph->RebuiltTileCount(), 0) << "the same scene rasterises nothing";

    land->SetActive(true);
    if (!(r.linkFrom == r.linkTo)) Link(r.linkFrom, r.linkTo);
    ASSERT_TRUE(graph->Scan());
    EXPECT_GT(graph->RebuiltTileCount(), 0);

    // A new graph has nothing to reuse and rasterises the whole scene. The rescan must take less
    // than half as many tiles: against 10 it may rebuild 4 (8 < 10) but not 5.
    NavGraph* whole = Node::Create("Whole")->AddComponent<NavGraph>();
    ASSERT_TRUE(whole->Scan());
    EXPECT_LT(graph->RebuiltTileCount() * 2, whole->RebuiltTileCount());
    EXPECT_TRUE(TileBytes(*graph) == TileBytes(*whole));
    EXPECT_EQ(graph->Links().size(), whole->Links().size());
    Engine::Destroy(whole->GetNode());
    Tick();
  }
}

// A rise keeps the mesh tiles of what did not change, but not a tile whose cut is still being
// taken out: the rescan has no hole there, as a first scan has none.
TEST_F(NavGraphTest, ARiseRightAfterACutGoesLeavesNoHole) {
  Land("Home", 0, 20, 0, 20);
  NavCut* cut = Cut({5, 0, 5}, 1.5f);
  ASSERT_TRUE(graph->Scan());
  Tick();
  ASSERT_EQ(graph->CarvedCutCount(), 1);
  const auto carved = TileBytes(*graph);
  Land("North", 4, 10, 22, 30);
  cut->SetEnabled(false);  // queued; the frame that would take the hole out has not run
  ASSERT_TRUE(graph->Scan());
  NavGraph* whole = Node::Create("Whole")->AddComponent<NavGraph>();
  // This graph first scans with the cut already disabled, so its tiles show the land without a
  // hole.
  ASSERT_TRUE(whole->Scan());
  EXPECT_TRUE(TileBytes(*graph) == TileBytes(*whole));
  EXPECT_FALSE(TileBytes(*graph) == carved);
}

TEST_F(NavGraphTest, LinkJoinsSeparateLandAndBadLinksAreNamed) {
  Land("A", -10, 0, -5, 5);
  Land("B", 2, 12, -5, 5);
  ASSERT_TRUE(graph->Scan());
  // Both ends lie on the mesh but the gap parts them, so the answer is Partial and not None.
  EXPECT_EQ(graph->FindPath({-5, 0, 0}, {7, 0, 0}).status, NavPathStatus::Partial);

  Link({-0.3f, 0, 0}, {2.3f, 0, 0});
  // The far end at z = 30 is well off B, which stops at z = 5. The link still counts among Links()
  // but earns the single warning, and its node is named before the scan that writes it.
  NavLink* dangling = Link({-0.3f, 0, 3}, {6, 0, 30});
  dangling->GetNode()->SetName("Dangling");
  LogCapture log;
  ASSERT_TRUE(graph->Scan());
  EXPECT_EQ(graph->Links().size(), 2u);
  EXPECT_EQ(graph->FindPath({-5, 0, 0}, {7, 0, 0}).status, NavPathStatus::Complete);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavLink Dangling"));
}

TEST_F(NavGraphTest, CutBlocksACorridorUntilDisabled) {
  // Two rooms joined by a corridor 1.2 wide.
  Land("RoomA", -10, -2, -5, 5);
  // The corridor reaches 0.1 into each room, so the three surfaces overlap and join into one
  // floor.
  Land("Corridor", -2.1f, 2.1f, -0.6f, 0.6f);
  Land("RoomB", 2, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Complete);

  // A radius of 0.4 covers z from -0.4 to 0.4 of a corridor running from -0.6 to 0.6; the strips
  // of 0.2 left over are too thin to pass.
  NavCut* cut = Cut({0, 0, 0}, 0.4f);
  Tick();
  EXPECT_EQ(graph->CarvedCutCount(), 1);
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Partial);

  cut->SetEnabled(false);
  Tick();
  EXPECT_EQ(graph->CarvedCutCount(), 0);
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Complete);

  // Two toggles restore the cut; a rescan keeps it carved.
  cut->SetEnabled(true);
  Tick();
  ASSERT_TRUE(graph->Scan());
  // No Tick has run since the scan, so the scan itself must have carved the enabled cut into the
  // new mesh.
  EXPECT_EQ(graph->CarvedCutCount(), 1);
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Partial);
}

TEST_F(NavGraphTest, MovedOrDestroyedCutFollowsItsNode) {
  Land("RoomA", -10, -2, -5, 5);
  Land("Corridor", -2.1f, 2.1f, -0.6f, 0.6f);
  Land("RoomB", 2, 10, -5, 5);
  ASSERT_TRUE(graph->Scan());
  NavCut* cut = Cut({0, 0, 0}, 0.4f);
  Tick();
  // Only the node moves. The next Tick must fill the hole in the corridor and carve one in RoomA,
  // at z = 3 and so clear of the path along z = 0.
  cut->GetNode()->SetPosition({-6, 0, 3});
  Tick();
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Complete);
  cut->GetNode()->SetPosition({0, 0, 0});
  Tick();
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Partial);
  Engine::Destroy(cut->GetNode());
  Tick();
  EXPECT_EQ(graph->CarvedCutCount(), 0);
  EXPECT_EQ(graph->FindPath({-6, 0, 0}, {6, 0, 0}).status, NavPathStatus::Complete);
}

TEST_F(NavGraphTest, TurnedBoxCutBlocksAlongItsLength) {
  Land("A", -10, 10, -10, 10);
  ASSERT_TRUE(graph->Scan());
  Node* wall = Node::Create("Wall");
  auto* cut = wall->AddComponent<NavCut>();
  cut->SetShape(NavCutShape::Box);
  cut->SetSize({0.4f, 2, 6});  // long along local z
  // The turned box covers x from -3 to 3 and is thin along z, so (2.5, 0, 0) falls inside it and
  // (0, 0, 2.5) lies clear. If the rotation were ignored, the two would change places.
  wall->SetEulerAngles({0, 90, 0});  // now long along world x
  Tick();
  auto inside = graph->NearestPoint({2.5f, 0, 0});
  ASSERT_TRUE(inside);
  EXPECT_GT(Vector3::FlatDistance(*inside, {2.5f, 0, 0}), 0.3f);
  auto beside = graph->NearestPoint({0, 0, 2.5f});
  ASSERT_TRUE(beside);
  EXPECT_LT(Vector3::FlatDistance(*beside, {0, 0, 2.5f}), 0.1f);
}

TEST_F(NavGraphTest, TemplatePropertiesLoadAndBadValuesKeepDefaults) {
  auto make = [](const char* text) {
    auto props = nlohmann::json::parse(text);
    // The returned smart pointer owns the component, so the raw pointers cast from it below are
    // valid only while it lives.
    return ComponentRegistry::Create(props["type"].get<std::string>(), props);
  };
  auto surface = make(R"({"type": "NavSurface", "shape": "quad", "size": [4, 0, 6], "center": [0, 1, 0]})");
  auto* s = dynamic_cast<NavSurface*>(surface.get());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Shape(), NavSurfaceShape::Quad);
  EXPECT_EQ(s->Size(), Vector3(4, 0, 6));
  EXPECT_EQ(s->Center(), Vector3(0, 1, 0));

  auto link = make(R"({"type": "NavLink", "start": [0, 0, 0], "end": [3, -2, 0], "radius": 1, "bidirectional": false})");
  auto* l = dynamic_cast<NavLink*>(link.get());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->End(), Vector3(3, -2, 0));
  EXPECT_FLOAT_EQ(l->Radius(), 1);
  EXPECT_FALSE(l->Bidirectional());

  auto agent = make(R"({"type": "NavAgent", "maxSpeed": 3.5, "acceleration": 5, "rotationSpeed": 500,
                        "endReachedDistance": 1.5, "slowdownTime": 0.1, "canMove": false})");
  auto* a = dynamic_cast<NavAgent*>(agent.get());
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->RotationSpeed(), 500);
  EXPECT_FLOAT_EQ(a->EndReachedDistance(), 1.5);
  EXPECT_FALSE(a->CanMove());

  LogCapture log;
  // The radius is text where a number belongs: it is skipped with a warning that names it and
  // stays at 0.5, while the shape and the enabled flag beside it still load.
  auto cut = make(R"({"type": "NavCut", "shape": "box", "size": [1, 2, 3], "radius": "wide", "enabled": false})");
  auto* c = dynamic_cast<NavCut*>(cut.get());
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Shape(), NavCutShape::Box);
  EXPECT_FLOAT_EQ(c->Radius(), 0.5f);
  EXPECT_FALSE(c->Enabled());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavCut: property \"radius\""));

  // These settings stand at the top level of the template, though they are read back through
  // Settings().
  auto g = make(R"({"type": "NavGraph", "agentRadius": 0.3, "tileSize": 48, "searchExtents": [1, 2, 1]})");
  auto* graphFromTemplate = dynamic_cast<NavGraph*>(g.get());
  ASSERT_TRUE(graphFromTemplate);
  EXPECT_FLOAT_EQ(graphFromTemplate->Settings().agentRadius, 0.3f);
  EXPECT_EQ(graphFromTemplate->Settings().tileSize, 48);
  EXPECT_EQ(graphFromTemplate->Settings().searchExtents, Vector3(1, 2, 1));
}

}  // namespace
}  // namespace islet::test
