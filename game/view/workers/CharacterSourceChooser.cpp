/*
 * Sends the worker to where its plan gets material: a warehouse, the fishing point or a resource
 * node. The plan deals in ResourceNode, so GetCollectMaterialProxy finds the scene proxy that
 * shows the target and keeps it for later calls. A place that is not found goes to the walker as a
 * null target.
 */
#include "game/view/workers/CharacterSourceChooser.h"

#include "engine/core/Node.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/CharacterWalker.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/WorkerSceneNodes.h"
#include "game/model/world/ResourceNode.h"

namespace islet {

namespace {
constexpr float kFishStop = 15;
constexpr float kFetchStop = 1;

}  // namespace

void CharacterSourceChooser::WalkToWarehouse(MaterialType type) {
  WorkerSceneNodes* scene = view.Scene();
  view.Walker().MoveToTarget(scene ? scene->GetWarehouse(type) : nullptr, kFetchStop, CharacterWalker::kOffset);
}

void CharacterSourceChooser::WalkToCollect() {
  const CharacterInfo& info = *view.GetCharacterInfo();
  Node* target = nullptr;
  if (info.CollectState() == CollectType::Fish) {
    WorkerSceneNodes* scene = view.Scene();
    target = scene ? scene->GetFishingPoint() : nullptr;
  } else if (MaterialProxy* node = GetCollectMaterialProxy()) {
    target = node->GetNode();
  }
  // Fishing stops 15 from its point instead of at the usual collecting distance.
  view.Walker().MoveToTarget(target, info.CollectState() == CollectType::Fish ? kFishStop : CharacterWalker::kCollectStop,
                             CharacterWalker::kOffset);
}

void CharacterSourceChooser::ClearMaterialReserve() {
  view.GetCharacterInfo()->CollectPlanner().ClearMaterialReserve();
  // Dropped along with the reservation, so that the old node is not held after the plan lets go of
  // it.
  collectTargetProxy.Reset();
}

MaterialProxy* CharacterSourceChooser::GetCollectMaterialProxy() const {
  const ResourceNode* target = view.GetCharacterInfo()->CollectPlanner().CollectTarget();
  if (!target) return nullptr;
  MaterialProxy* proxy = collectTargetProxy.Get();
  // The kept proxy is used again only while it still exists and shows the plan's present target; a
  // new target or a destroyed proxy leads to a new lookup.
  if (!proxy || proxy->Resource() != target) {
    proxy = MaterialProxy::Showing(*target);
    collectTargetProxy.Reset(proxy);
  }
  return proxy;
}

}  // namespace islet
