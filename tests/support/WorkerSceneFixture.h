#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/model/store/LocalSave.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/production/ForgingView.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/MoveProxy.h"
#include "game/model/workers/WorkerScene.h"
#include "support/FixtureIsland.h"
#include "support/ReservationCheck.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {

// The shipped tables and a real store (WorldFixture) with the fixture island installed as the
// world's scene and a view for every worker on the island. Walks have no navigation mesh
// here: a walk ends when the test says the worker arrived (the view's real arrival callback).
class WorkerSceneFixture : public WorldFixture {
 protected:
  void SetUp() override {
    std::filesystem::path shipped = ContentRoot::Get();
    WorldFixture::SetUp();
    // Extra task rows move the tables to a copy; the templates stay the shipped ones.
    if (ContentRoot::Get() != shipped)
      std::filesystem::create_directory_symlink(shipped / "Prefab", ContentRoot::Get() / "Prefab");
    ObjectPool::Instance().Init();
    scene = std::make_unique<FixtureIsland>(Node::Create("Island"));
  }
  void TearDown() override {
    for (auto& v : views) v->ClearData();
    views.clear();
    WorldFixture::TearDown();
  }

  // Stores the given workers as working, loads the world on the fixture island and gives
  // every worker on the island its view.
  WorldInfo& LoadIsland(int workingCount = 1) {
    for (int i = 1; i < workingCount; ++i)
      StoreWorkerState(i, CharacterActiveState::InAction);
    WorldInfo& world = Load();
    InstallIsland(world, *scene);
    for (CharacterInfo* c : world.CharacterInfoList())
      if (c->ActiveState() != CharacterActiveState::None) ShowView(*c);
    return world;
  }
  CharacterView& ShowView(CharacterInfo& c) {
    Node* go = Node::Create("Character_" + std::to_string(c.Index()));
    views.push_back(std::make_unique<CharacterView>(go));
    views.back()->SetData(&c);
    return *views.back();
  }

  static WorldInfo& World() { return *WorldMgr::Instance().CurWorldInfo(); }
  static CharacterInfo& Worker(int i) { return *World().CharacterInfoList()[static_cast<size_t>(i)]; }
  static CharacterView& View(int i) { return *CharacterView::Of(Worker(i)); }

  // Ends worker i's pending walk, as the agent's arrival would.
  static bool Arrive(int i) {
    MoveProxy* move = View(i).GetMoveProxy();
    if (!move->HasPendingWalk()) return false;
    move->Arrive();
    return true;
  }
  // Every view's pending walk arrives, then the reservations are checked: RunArriving runs the
  // world with every walk arriving on the frame after it started.
  void ArriveAll() override {
    for (CharacterInfo* c : World().CharacterInfoList())
      if (CharacterView::Of(*c)) Arrive(c->Index());
    CheckReservations();
  }

  void CheckReservations() { ASSERT_TRUE(ReservationsConsistent(World(), scene->nodes)); }

  std::unique_ptr<FixtureIsland> scene;
  std::vector<std::unique_ptr<CharacterView>> views;
};

}  // namespace islet::test
