/*
 * Answers the worker rules' questions about the loaded world by asking the area views, the birth
 * point root and the world view's other parts afresh on each call. No lookup result is stored, so
 * answers follow the scene as areas unlock or nodes vanish. Place lookups scan the areas in list
 * order and stop at the first hit, while the fill sign and rescue point come from the last
 * unlocked area alone. Questions about one worker go through the view bound to it.
 */
#include "game/view/world/WorkerPlaces.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/areaview/AreaView.h"
#include "game/view/production/ForgingView.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/WorldInfo.h"
#include "game/view/world/WorldView.h"

namespace islet {

WorkerPlaces::WorkerPlaces(WorldView& world, Node* birthPointRoot) : world(world), birthPointRoot(birthPointRoot) {}

const std::vector<std::unique_ptr<AreaView>>& WorkerPlaces::Areas() const { return world.AreaViewList(); }

// Two conditions must hold: the island's data lists the material, and some area has a collectable
// node of that kind. The data check comes first and spares the scan when it fails.
bool WorkerPlaces::HasCollectType(CollectType collectType) const {
  WorldInfo* info = world.GetWorldInfo();
  if (!info || !info->IslandHasMaterial(CollectMap::CollectTypeToMaterialType(collectType))) return false;
  for (const auto& area : Areas())
    if (area->HasCollectableNode(collectType)) return true;
  return false;
}

// An empty result means that no proxy shows the node at present, which differs from a node
// standing at the origin.
std::optional<Vector3> WorkerPlaces::GetResourcePosition(const ResourceNode& node) const {
  const MaterialProxy* shown = MaterialProxy::Showing(node);
  if (!shown) return std::nullopt;
  return shown->GetNode()->Position();
}

uint64_t WorkerPlaces::ResourcePositionsRevision() const { return MaterialProxy::ShownPlacesRevision(); }

bool WorkerPlaces::ShowsWorker(const CharacterInfo& worker) const { return CharacterView::Of(worker) != nullptr; }

// A worker without a view gets no walk and no message; ShowsWorker tells the caller beforehand
// whether there is one.
void WorkerPlaces::WalkToWarehouse(CharacterInfo& worker, MaterialType type) {
  if (CharacterView* view = CharacterView::Of(worker)) view->Sources().WalkToWarehouse(type);
}

void WorkerPlaces::WalkToCollect(CharacterInfo& worker) {
  if (CharacterView* view = CharacterView::Of(worker)) view->Sources().WalkToCollect();
}

// Only the first area is asked, so a workbench in a later area would not be found.
Node* WorkerPlaces::GetWorkbench() const { return Areas().empty() ? nullptr : Areas()[0]->GetWorkbench(); }

// The unlocked count becomes an index: 3 unlocked areas give index 2. A count of 0 gives -1 and
// returns null, as does a count larger than the list of area views.
AreaView* WorkerPlaces::LastUnlockedArea() const {
  WorldInfo* info = world.GetWorldInfo();
  if (!info) return nullptr;
  int i = info->GetUnlockAreaCount() - 1;
  return i >= 0 && i < static_cast<int>(Areas().size()) ? Areas()[i].get() : nullptr;
}

Node* WorkerPlaces::GetCurFillBrand() const {
  AreaView* area = LastUnlockedArea();
  return area ? area->GetFillBrand() : nullptr;
}

Node* WorkerPlaces::GetRescuePoint() const {
  AreaView* area = LastUnlockedArea();
  return area ? area->GetRescuePoint() : nullptr;
}

// When several areas have a warehouse for the same material, the earliest in the list wins.
Node* WorkerPlaces::GetWarehouse(MaterialType m) const {
  for (const auto& area : Areas())
    if (Node* n = area->GetWarehouse(m)) return n;
  return nullptr;
}

Node* WorkerPlaces::GetFishingPoint() const {
  for (const auto& area : Areas())
    if (Node* n = area->GetFishingPoint()) return n;
  return nullptr;
}

Node* WorkerPlaces::GetForgingPoint() const {
  for (const auto& area : Areas())
    if (Node* n = area->GetForgingPoint()) return n;
  return nullptr;
}

ForgingView* WorkerPlaces::GetForging() const {
  for (const auto& area : Areas())
    if (ForgingView* f = area->GetForging()) return f;
  return nullptr;
}

// A missing root and a missing child end in the same log entry, which carries the index that was
// asked for.
Node* WorkerPlaces::GetBirthAroundPos(int characterIndex) const {
  Node* root = birthPointRoot.Get();
  Node* point = root ? root->GetChild(characterIndex) : nullptr;
  if (!point) Log::Error("WorldView: no birth point " + std::to_string(characterIndex));
  return point;
}

// This and IsManagerInUse forward to other parts of the world view, so those parts must exist
// before the rules ask.
Node* WorkerPlaces::CurTaskGO() const { return world.Site().CurTaskGO(); }

bool WorkerPlaces::IsManagerInUse() const { return world.Rewards().IsManagerInUse(); }

// Empty both when the worker has no view and when its view has no node.
std::optional<Vector3> WorkerPlaces::GetWorkerPosition(const CharacterInfo& worker) const {
  const CharacterView* view = CharacterView::Of(worker);
  const Node* node = view ? view->ItemGO() : nullptr;
  if (!node) return std::nullopt;
  return node->Position();
}

}  // namespace islet
