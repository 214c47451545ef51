#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavWorld.h"
#include "game/view/areaview/AreaView.h"
#include "game/boot/Launch.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/world/AreaInfo.h"
#include "game/boot/LevelMgr.h"
#include "game/view/world/WorldView.h"
#include "support/LoadedWorld.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {

// The world fixture with the scene: the pool, the environment (which holds the navigation
// graph) and a boot behaviour that is never started but rescans the graph when asked, as the
// running game's does. Load() builds the logic state and the shipped world's view.
class SceneFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ObjectPool::Instance().Init();
    Node* boot = Node::Create("Boot");
    boot->SetActive(false);
    boot->AddComponent<Launch>();
    LevelMgr::Instance().m_Start();
  }

  // The stored world with its view, and the navigation graph scanned over it.
  WorldView& LoadScene() {
    Load();
    WorldMgr::Instance().LoadWorld(0);
    Launch::Instance()->RefreshNavMesh();
    return View();
  }
  // Unlocks the areas below `count` in the store (area 0 always is), as earlier fills did.
  void StoreUnlocked(int count) {
    for (int i = 1; i < count; ++i) StoreAreaUnlocked(i);
  }
  static WorldView& View() { return LoadedWorldView(); }
  static AreaView& Area(int i) { return *View().AreaViewList().at(i); }
  static WorldInfo& World() { return LoadedWorldInfo(); }
  static NavGraph& Graph() { return *NavWorld::Instance().MainGraph(); }
  // A building of area `area` by its task name.
  static Node* Building(int area, const std::string& name) { return Area(area).LandGO()->Find("Task/" + name); }
  // Whether a worker standing at birth point 0 can walk to `target`.
  static bool Reachable(const Node* target) {
    NavPath path = Graph().FindPath(View().Places().GetBirthAroundPos(0)->Position(), target->Position());
    return path.status == NavPathStatus::Complete;
  }
};

}  // namespace islet::test
