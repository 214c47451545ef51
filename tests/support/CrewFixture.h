#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/model/bus/BroadcastCallBack.h"
#include "game/model/bus/Send.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "support/PlainScene.h"
#include "support/StoredProgress.h"
#include "support/WorldFixture.h"

namespace islet::test {

// The workers' rules on the world alone: the shipped tables and a real store (WorldFixture)
// with a PlainScene that shows every worker, standing at the origin, and no node or window
// anywhere. The test plays the part of the views: a walk the rules start (a state that walks)
// arrives on the next frame, as a view would report it; everything else is the model's own.
class CrewFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    scene.showsWorkers = true;
    scene.workerAt = Vector3{0, 0, 0};
    Send::RegisterMsg(SendType::CharacterStateChange,
                      BroadcastCallBack::Make(this, kStateKey, [this](const Objs& objs) { OnStateChange(objs); }));
  }
  void TearDown() override {
    Send::UnregisterMsg(SendType::CharacterStateChange, BroadcastCallBack::Make(this, kStateKey, {}));
    if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo()) world->SetWorkerScene(nullptr);
    WorldFixture::TearDown();
  }

  // Stores the first `working` workers as working and loads the world on the plain scene.
  WorldInfo& LoadCrew(int working = 1) {
    for (int i = 1; i < working; ++i) StoreWorkerState(i, CharacterActiveState::InAction);
    WorldInfo& world = Load();
    world.SetWorkerScene(&scene);
    world.RefreshCharacterBackpackLimit();
    return world;
  }
  // A resource node of the kind in area 0, lying at `at`.
  ResourceNode& AddNode(CollectType kind, const Vector3& at) {
    WorldInfo& world = World();
    AreaInfo& area = *world.GetAreaInfo(0);
    ResourceNode& node = area.ResourceNodeAt(kind, area.ResourceNodesOf(kind).size());
    scene.positions[&node] = at;
    world.RefreshResidueMaterial();
    return node;
  }
  static WorldInfo& World() { return *WorldMgr::Instance().CurWorldInfo(); }
  static CharacterInfo& Worker(int i) { return *World().CharacterInfoList()[static_cast<size_t>(i)]; }

  // Ends every pending walk whose worker is still in the state that started it: a walk started
  // on a frame arrives at its end when run with RunArriving.
  void ArriveAll() override {
    std::map<int, std::pair<CharacterInfo*, CharacterState>> due;
    due.swap(walking);
    for (auto& [index, walk] : due)
      if (walk.first->State() == walk.second) walk.first->OnArrive();
  }
  // The states worker i entered, in order, since the last call.
  std::vector<std::string> TakeStates(int i) {
    std::vector<std::string> out;
    out.swap(states[i]);
    return out;
  }

  PlainScene scene;

 private:
  static constexpr int kStateKey = 1;

  static bool Walks(CharacterState s) {
    return s == CharacterState::ToCollect || s == CharacterState::ToWarehouse || s == CharacterState::ToPut ||
           s == CharacterState::ToFillIsland;
  }
  void OnStateChange(const Objs& objs) {
    auto* worker = ReadObj<CharacterInfo*>(objs, 0);
    if (!worker || !*worker) return;
    states[(*worker)->Index()].push_back(EnumName((*worker)->State()));
    if (Walks((*worker)->State())) walking[(*worker)->Index()] = {*worker, (*worker)->State()};
  }

  std::map<int, std::vector<std::string>> states;
  // By worker index, so that walks arrive in the crew's order.
  std::map<int, std::pair<CharacterInfo*, CharacterState>> walking;
};

}  // namespace islet::test
