#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/model/bus/Send.h"
#include "game/view/production/ForgingView.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/WorkerSceneNodes.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet::test {

// A small island laid out in code: resource nodes, warehouses, a forge, the fishing water, the
// fill marker, birth and rescue points and a building site. It answers the workers' scene
// questions the way the world view does, over these nodes; the world keeps their units.
class FixtureIsland : public WorkerSceneNodes {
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

  // A resource node of the kind at `pos`: a scene node showing a node of the world's area 0
  // (made when the island is installed, for nodes added before the world loads).
  MaterialProxy* AddNode(CollectType type, const Vector3& pos, const std::string& name = "Node") {
    Node* node = Node::Create(name, root);
    Node::Create("Model", node);
    node->SetPosition(pos);
    auto* proxy = node->AddComponent<MaterialProxy>();
    nodes.push_back(proxy);
    kinds.push_back(type);
    if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo(); world && installed) Bind(*world, nodes.size() - 1);
    return proxy;
  }
  // Makes node i of the island a node of the world's area 0.
  void Bind(WorldInfo& world, size_t i) {
    AreaInfo& area = *world.GetAreaInfo(0);
    nodes[i]->Bind(area.ResourceNodeAt(kinds[i], area.ResourceNodesOf(kinds[i]).size()));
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

  static bool Offered(const MaterialProxy* n) {
    const ResourceNode* r = n->Resource();
    return r->IsCanCollect() && r->GetResidueCollectCount() - r->GetReserveCount() > 0;
  }

  // From the world's index of offered nodes, as the island's nodes are the world's.
  bool HasCollectType(CollectType type) const override {
    if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo())
      for (const auto& area : world->AreaInfoList())
        if (area->ForEachOffered(type, [](const ResourceNode& r) { return MaterialProxy::Showing(r) != nullptr; }))
          return true;
    return type == CollectType::Fish && fishingPoint;
  }
  std::optional<Vector3> GetResourcePosition(const ResourceNode& node) const override {
    const MaterialProxy* shown = MaterialProxy::Showing(node);
    if (!shown) return std::nullopt;
    return shown->GetNode()->Position();
  }
  uint64_t ResourcePositionsRevision() const override { return MaterialProxy::ShownPlacesRevision(); }
  bool ShowsWorker(const CharacterInfo& worker) const override { return CharacterView::Of(worker) != nullptr; }
  void WalkToWarehouse(CharacterInfo& worker, MaterialType type) override {
    if (CharacterView* view = CharacterView::Of(worker)) view->Sources().WalkToWarehouse(type);
  }
  void WalkToCollect(CharacterInfo& worker) override {
    if (CharacterView* view = CharacterView::Of(worker)) view->Sources().WalkToCollect();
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
  std::optional<Vector3> GetWorkerPosition(const CharacterInfo& worker) const override {
    const CharacterView* view = CharacterView::Of(worker);
    if (!view || !view->ItemGO()) return std::nullopt;
    return view->ItemGO()->Position();
  }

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
  std::vector<CollectType> kinds;
  std::vector<std::pair<MaterialType, Node*>> warehouses;
  bool installed = false;
};

// Installs the island as the world's scene and makes its nodes the world's nodes of area 0, so
// that the world counts the island's material over them.
inline void InstallIsland(WorldInfo& world, FixtureIsland& island) {
  world.SetWorkerScene(&island);
  island.installed = true;
  for (size_t i = 0; i < island.nodes.size(); ++i) island.Bind(world, i);
  world.RefreshResidueMaterial();
}

}  // namespace islet::test
