#pragma once
#include <map>
#include <tuple>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavLink.h"
#include "engine/nav/NavSurface.h"
#include "support/EngineTest.h"

namespace islet::test {

// Small scenes for the navigation tests: land boxes whose tops lie at y = 0, a graph, agents.
class NavTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    graph = Node::Create("Nav")->AddComponent<NavGraph>();
  }

  // A land box spanning [x0, x1] x [z0, z1] with its top at y = 0.
  static Node* Land(const char* name, float x0, float x1, float z0, float z1) {
    Node* n = Node::Create(name);
    n->SetPosition({(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f});
    n->AddComponent<NavSurface>()->SetSize({x1 - x0, 1, z1 - z0});
    return n;
  }

  static NavLink* Link(const Vector3& start, const Vector3& end) {
    auto* l = Node::Create("Link")->AddComponent<NavLink>();
    l->SetStart(start);
    l->SetEnd(end);
    return l;
  }

  static NavCut* Cut(const Vector3& at, float radius) {
    Node* n = Node::Create("Cut");
    n->SetPosition(at);
    auto* c = n->AddComponent<NavCut>();
    c->SetRadius(radius);
    return c;
  }

  static NavAgent* Agent(const Vector3& at) {
    Node* n = Node::Create("Walker");
    n->SetPosition(at);
    return n->AddComponent<NavAgent>();
  }

  // Every tile of the graph's mesh, byte for byte, by its place in the grid.
  static std::map<std::tuple<int, int, int>, std::vector<unsigned char>> TileBytes(const NavGraph& g) {
    std::map<std::tuple<int, int, int>, std::vector<unsigned char>> tiles;
    const dtNavMesh* mesh = g.Mesh();
    for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
      const dtMeshTile* t = mesh->getTile(i);
      if (t && t->header)
        tiles[{t->header->x, t->header->y, t->header->layer}].assign(t->data, t->data + t->dataSize);
    }
    return tiles;
  }

  // Runs frames until the agent's walk ends or `seconds` pass; true when it ended.
  static bool WalkUntilEnd(NavAgent* a, double seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      Tick();
      if (a->WalkEnd() != NavWalkEnd::None) return true;
    }
    return false;
  }

  NavGraph* graph = nullptr;
};

}  // namespace islet::test
