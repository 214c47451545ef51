#include "game/view/workers/CharacterSourceChooser.h"

#include "engine/core/Node.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/CharacterWalker.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kFishStop = 15;
constexpr float kFetchStop = 1;

}  // namespace

void CharacterSourceChooser::GetMaterialFromWarehouse(MaterialType type) {
  WorkerScene* scene = view.Scene();
  view.Walker().MoveToTarget(scene ? scene->GetWarehouse(type) : nullptr, kFetchStop, CharacterWalker::kOffset);
}

void CharacterSourceChooser::ClearMaterialReserve() {
  view.GetCharacterInfo()->CollectPlanner().ClearMaterialReserve();
  collectTargetProxy.Reset();
}

MaterialProxy* CharacterSourceChooser::GetCollectMaterialProxy() const {
  MaterialProxy* proxy = collectTargetProxy.Get();
  const ResourceNode* target = view.GetCharacterInfo()->CollectPlanner().CollectTarget();
  return proxy && target && proxy->Resource() == target ? proxy : nullptr;
}

void CharacterSourceChooser::GetMaterialFromWorld() {
  CharacterInfo& info = *view.GetCharacterInfo();
  ClearMaterialReserve();
  if (info.CollectState() == CollectType::Forging) {
    info.SteelCycle().SetToForging(true);
    return;
  }
  WorkerScene* scene = view.Scene();
  Node* target = nullptr;
  if (info.CollectState() == CollectType::Fish) {
    target = scene ? scene->GetFishingPoint() : nullptr;
  } else if (MaterialProxy* node = scene ? scene->GetMaterial(info.CollectState(), view.ItemGO()->Position()) : nullptr) {
    collectTargetProxy.Reset(node);
    info.CollectPlanner().SetCollectTarget(node->Resource());
    target = node->GetNode();
  }
  if (!target) {
    info.SwitchState(info.Backpack().HasMaterial() ? CharacterState::ToPut : CharacterState::Idle);
    return;
  }
  if (info.CollectPlanner().SetPrepareCollectCount() <= 0) {
    // Nothing to take there after all: plan again from a waiting state, do not walk.
    ClearMaterialReserve();
    if (info.Backpack().HasMaterial())
      info.SwitchState(CharacterState::ToPut);
    else
      info.SwitchState(info.Task() ? CharacterState::WaitMaterial : CharacterState::Idle);
    return;
  }
  view.Walker().MoveToTarget(target, info.CollectState() == CollectType::Fish ? kFishStop : CharacterWalker::kCollectStop,
                             CharacterWalker::kOffset);
  SetGetMaterialFromWorldInfo();
}

void CharacterSourceChooser::SetGetMaterialFromWorldInfo() {
  CharacterInfo* info = view.GetCharacterInfo();
  info->CollectPlanner().SetGetMaterialIsFromWarehouse(false);
  info->SwitchState(CharacterState::ToCollect);
}

}  // namespace islet
