// Navigation costs: a first scan of four areas of land, a rescan after the fourth rose and one
// that finds nothing changed, a path query against the raw Detour calls it wraps, one frame of
// walking agents, and toggling cuts.
#include <benchmark/benchmark.h>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace islet {
namespace {

constexpr float kArea = 30;  // side of one area
constexpr float kGap = 2;    // water between neighbouring areas

Node* Box(Node* parent, const Vector3& center, const Vector3& size) {
  Node* n = Node::Create("Box", parent);
  n->SetPosition(center);
  n->AddComponent<NavSurface>()->SetSize(size);
  return n;
}

// Four areas in a square, each a land box with four raised houses, joined by links across
// the water (and one bridge), as a world with four risen areas has. `fourth` receives the
// last area's node.
NavGraph* FourAreas(Node** fourth = nullptr) {
  Log::SetConsoleEnabled(false);
  Node* world = Node::Create("World");
  for (int i = 0; i < 4; ++i) {
    const float ox = (i % 2) * (kArea + kGap), oz = (i / 2) * (kArea + kGap);
    Node* area = Node::Create("Area", world);
    if (fourth) *fourth = area;
    Box(area, {ox + kArea / 2, -0.5f, oz + kArea / 2}, {kArea, 1, kArea});
    for (int h = 0; h < 4; ++h)
      Box(area, {ox + 7 + (h % 2) * 16, 1, oz + 7 + (h / 2) * 16}, {3, 2, 3});
  }
  Box(world, {kArea + kGap / 2, -0.5f, kArea / 2}, {kGap + 1, 1, 3});  // bridge west-east, south
  auto link = [&](Vector3 a, Vector3 b) {
    auto* l = Node::Create("Link", world)->AddComponent<NavLink>();
    l->SetStart(a);
    l->SetEnd(b);
  };
  link({kArea / 2, 0, kArea - 0.3f}, {kArea / 2, 0, kArea + kGap + 0.3f});
  link({kArea + kGap + kArea / 2, 0, kArea - 0.3f}, {kArea + kGap + kArea / 2, 0, kArea + kGap + 0.3f});
  link({kArea - 0.3f, 0, kArea + kGap + kArea / 2}, {kArea + kGap + 0.3f, 0, kArea + kGap + kArea / 2});
  NavGraph* g = Node::Create("Nav")->AddComponent<NavGraph>();
  g->Scan();
  return g;
}

// Far pairs of points across the areas.
std::vector<std::pair<Vector3, Vector3>> Trips(int n) {
  Random::Seed(7);
  std::vector<std::pair<Vector3, Vector3>> trips;
  const float side = 2 * kArea + kGap;
  for (int i = 0; i < n; ++i) {
    auto pick = [&] {
      return Vector3{Random::Range(1.0f, side - 1), 0, Random::Range(1.0f, side - 1)};
    };
    trips.emplace_back(pick(), pick());
  }
  return trips;
}

void BM_RescanFourAreas(benchmark::State& state) {
  NavGraph* g = FourAreas();
  for (auto _ : state) benchmark::DoNotOptimize(g->Scan());
  state.counters["polygons"] = g->PolygonCount();
  state.counters["tiles"] = g->TileCount();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_RescanFourAreas)->Unit(benchmark::kMillisecond);

// A graph's first scan of the four areas: every tile from the surfaces.
void BM_FirstScanFourAreas(benchmark::State& state) {
  NavGraph* g = FourAreas();
  for (auto _ : state) {
    NavGraph* first = Node::Create("First")->AddComponent<NavGraph>();
    benchmark::DoNotOptimize(first->Scan());
    state.PauseTiming();
    Engine::Destroy(first->GetNode());
    Engine::Instance().Tick(0);
    state.ResumeTiming();
  }
  state.counters["tiles"] = g->TileCount();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_FirstScanFourAreas)->Unit(benchmark::kMillisecond);

// The rescan after the fourth area rose (its land, houses and the links to it), from a mesh of
// the other three.
void BM_RescanAfterARise(benchmark::State& state) {
  Node* fourth = nullptr;
  NavGraph* g = FourAreas(&fourth);
  for (auto _ : state) {
    state.PauseTiming();
    fourth->SetActive(false);
    g->Scan();
    fourth->SetActive(true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(g->Scan());
  }
  state.counters["tiles"] = g->TileCount();
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_RescanAfterARise)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
  NavGraph* g = FourAreas();
  auto trips = Trips(64);
  size_t i = 0;
  for (auto _ : state) {
    auto& t = trips[i++ % trips.size()];
    benchmark::DoNotOptimize(g->FindPath(t.first, t.second));
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// The same work as NavGraph::FindPath, straight on Detour: both nearest polygons, the polygon
// path, the corner points.
void BM_PathQueryRawDetour(benchmark::State& state) {
  NavGraph* g = FourAreas();
  auto trips = Trips(64);
  dtNavMeshQuery* q = g->Query();
  const dtQueryFilter& f = g->Filter();
  const float* ext = &g->Settings().searchExtents.x;
  size_t i = 0;
  dtPolyRef polys[256];
  float straight[256 * 3];
  for (auto _ : state) {
    auto& t = trips[i++ % trips.size()];
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    q->findNearestPoly(&t.first.x, ext, &f, &a, pa);
    q->findNearestPoly(&t.second.x, ext, &f, &b, pb);
    int n = 0, ns = 0;
    q->findPath(a, b, pa, pb, &f, polys, &n, 256);
    if (n > 0 && polys[n - 1] != b) q->closestPointOnPoly(polys[n - 1], pb, pb, nullptr);
    q->findStraightPath(pa, pb, polys, n, straight, nullptr, nullptr, &ns, 256);
    benchmark::DoNotOptimize(ns);
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_PathQueryRawDetour)->Unit(benchmark::kMicrosecond);

// One engine frame with N agents walking between far points (a new trip when one ends).
void BM_AgentsWalkOneFrame(benchmark::State& state) {
  FourAreas();
  const int n = static_cast<int>(state.range(0));
  auto trips = Trips(n * 2);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < n; ++i) {
    Node* node = Node::Create("Walker");
    node->SetPosition(trips[i].first);
    auto* a = node->AddComponent<NavAgent>();
    a->SetRotationSpeed(500);
    a->SetDestination(trips[i].second);
    agents.push_back(a);
  }
  Engine& e = Engine::Instance();
  e.Tick(1.0f / 30);  // first plans
  size_t next = 0;
  int64_t walking = 0, frames = 0;
  for (auto _ : state) {
    e.Tick(1.0f / 30);
    for (NavAgent* a : agents) {
      if (a->WalkEnd() == NavWalkEnd::None) ++walking;
      else a->SetDestination(trips[next++ % trips.size()].second);
    }
    ++frames;
  }
  state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(frames);
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_AgentsWalkOneFrame)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame in which N standing workers' cuts toggle (the mesh is brought up to date in it).
void BM_ToggleCuts(benchmark::State& state) {
  FourAreas();
  const int n = static_cast<int>(state.range(0));
  auto trips = Trips(n);
  std::vector<NavCut*> cuts;
  for (int i = 0; i < n; ++i) {
    Node* node = Node::Create("Cut");
    node->SetPosition(trips[i].first);
    cuts.push_back(node->AddComponent<NavCut>());
  }
  NavWorld& w = NavWorld::Instance();
  w.Step();
  for (auto _ : state) {
    for (NavCut* c : cuts) c->SetEnabled(!c->Enabled());
    w.Step();
  }
  SingletonRegistry::Get().Reset();
}
BENCHMARK(BM_ToggleCuts)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islet
