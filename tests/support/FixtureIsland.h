#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/bus/BroadcastCallBack.h"
#include "game/bus/Send.h"
#include "game/production/ForgingView.h"
#include "game/production/TaskInfo.h"
#include "game/production/TaskMgr.h"
#include "game/workers/CollectMap.h"
#include "game/workers/MaterialProxy.h"
#include "game/workers/WorkerScene.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"

namespace islet::test {

// A small island laid out in code: resource nodes, warehouses, a forge, the fishing water, the
// fill marker, birth and rescue points and a building site. It answers the workers' scene
// questions the way the world view does, over these nodes.
class FixtureIsland : public WorkerScene {
 public:
  explicit FixtureIsland(Node* root, int birthCount = 6) : root(root) {
    birthRoot = Node::Create("BirthRoot", root);
    for (int i = 0; i < birthCount; ++i)
      Node::Create("Birth" + std::to_string(i), birthRoot)->SetPosition({float(i % 40), 0, -5.0f - float(i / 40)});
    site = Node::Create("Site", root);
    site->SetPosition({0, 0, 10});
    fillBrand = Node::Create("FillBrand", root);
    fillBrand->SetPosition({-10, 0, 0});
    rescuePoint = Node::Create("RescuePoint", root);
    rescuePoint->SetPosition({5, 0, 5});
  }

  MaterialProxy* AddNode(CollectType type, const Vector3& pos, const std::string& name = "Node") {
    Node* node = Node::Create(name, root);
    Node::Create("Model", node);
    node->SetPosition(pos);
    auto* proxy = node->AddComponent<MaterialProxy>();
    proxy->Init(type);
    nodes.push_back(proxy);
    dirty = true;
    return proxy;
  }
  Node* AddWarehouse(MaterialType type, const Vector3& pos) {
    Node* node = Node::Create("Warehouse" + EnumName(type), root);
    node->SetPosition(pos);
    warehouses.emplace_back(type, node);
    return node;
  }
  ForgingView* AddForge(const Vector3& pos) {
    Node* node = Node::Create("Forging factory", root);
    node->SetPosition(pos);
    Node::Create("ThrowPoint", node);
    Node::Create("cauldron_LOD_group", node);
    Node::Create("hammer_metal", node)->SetLocalPosition({1, 2, 0});
    forgingPoint = Node::Create("ForgingPoint", root);
    forgingPoint->SetPosition(pos + Vector3{0, 0, -2});
    forge = node->AddComponent<ForgingView>();
    return forge;
  }
  void AddFishingPoint(const Vector3& pos) {
    fishingPoint = Node::Create("FishingPoint", root);
    fishingPoint->SetPosition(pos);
  }

  // Offered by the island: some collectable node of the material with units not reserved
  // (trees and rocks once their tool is complete), or the fishing water once the rod is.
  // Counted again after any node changed, as the world view does.
  bool HasMaterial(MaterialType type) const {
    Recount();
    if (offered[static_cast<size_t>(type)] > 0) return true;
    return type == MaterialType::Food && fishingPoint && Complete("fishing rod");
  }
  int ReserveCount(MaterialType type) const {
    Recount();
    return reserved[static_cast<size_t>(type)];
  }
  void MarkChanged() { dirty = true; }
  void Recount() const {
    if (!dirty) return;
    dirty = false;
    offered.fill(0);
    reserved.fill(0);
    for (MaterialProxy* n : nodes) {
      size_t m = static_cast<size_t>(CollectMap::CollectTypeToMaterialType(n->CollectType()));
      if (m >= offered.size()) continue;
      offered[m] += Offered(n) ? 1 : 0;
      reserved[m] += n->GetReserveCount();
    }
  }
  static bool Offered(const MaterialProxy* n) {
    return n->IsCanCollect() && n->GetResidueCollectCount() - n->GetReserveCount() > 0;
  }
  static bool Complete(const char* name) {
    TaskInfo* t = WorldMgr::Instance().CurWorldInfo()->GetTaskMgr().GetTaskInfo(name);
    return t && t->IsComplete();
  }

  bool HasCollectType(CollectType type) const override {
    for (MaterialProxy* n : nodes)
      if (n->CollectType() == type && Offered(n)) return true;
    return type == CollectType::Fish && fishingPoint;
  }
  MaterialProxy* GetMaterial(CollectType type, const Vector3& position) const override {
    MaterialProxy* best = nullptr;
    float bestDistance = 0;
    for (MaterialProxy* n : nodes) {
      if (n->CollectType() != type || !Offered(n)) continue;
      float d = Vector3::Distance(n->GetNode()->Position(), position);
      if (!best || d < bestDistance) best = n, bestDistance = d;
    }
    return best;
  }
  Node* GetWarehouse(MaterialType type) const override {
    for (auto& [t, node] : warehouses)
      if (t == type) return node;
    return nullptr;
  }
  Node* GetFishingPoint() const override { return fishingPoint; }
  Node* GetForgingPoint() const override { return forgingPoint; }
  ForgingView* GetForging() const override { return forge && forge->IsActiveAndEnabled() ? forge : nullptr; }
  Node* GetCurFillBrand() const override { return fillBrand; }
  Node* GetBirthAroundPos(int index) const override { return birthRoot->GetChild(index); }
  Node* GetRescuePoint() const override { return rescuePoint; }
  Node* CurTaskGO() const override { return site; }
  bool IsManagerInUse() const override { return managerInUse; }

  Node* root;
  Node* birthRoot;
  Node* site;
  Node* fillBrand;
  Node* rescuePoint;
  Node* fishingPoint = nullptr;
  Node* forgingPoint = nullptr;
  ForgingView* forge = nullptr;
  bool managerInUse = false;
  std::vector<MaterialProxy*> nodes;
  std::vector<std::pair<MaterialType, Node*>> warehouses;
  mutable bool dirty = true;
  mutable std::array<int, 6> offered{};
  mutable std::array<int, 6> reserved{};
};

// Installs the island as the world's scene and its material counts as the island queries.
// The counts are recounted after the nodes announced a change; the island must outlive the
// world's use of it (the test tears the registry, and the bus with it, down first).
inline void InstallIsland(WorldInfo& world, FixtureIsland& island) {
  Send::RegisterMsg(SendType::RefreshResidueMaterial,
                    BroadcastCallBack::Make(&island, 0, [s = &island](const Objs&) { s->MarkChanged(); }));
  world.SetWorkerScene(&island);
  FixtureIsland* s = &island;
  world.SetIslandQueries({[s](MaterialType t) { return s->HasMaterial(t); },
                          [s](MaterialType t) { return s->ReserveCount(t); }});
}

}  // namespace islet::test
