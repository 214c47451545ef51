/*
 * Turns units taken by a worker into pooled models on its back. A unit's material gives a model
 * name, the name gives a pooled node, and the node's CarryItemProxy goes to the view's CarryProxy,
 * which also does the clearing and throwing. Food is named by the worker's current collect state,
 * so that state must still hold when the unit is added.
 */
#include "game/view/workers/CharacterCarrier.h"

#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/production/ForgingView.h"
#include "game/view/workers/CarryItemProxy.h"
#include "game/view/workers/CarryProxy.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/WorkerSceneNodes.h"

namespace islet {

void CharacterCarrier::Collect() {
  CharacterInfo* info = view.GetCharacterInfo();
  GetMaterial(CollectMap::CollectTypeToMaterialType(info->CollectState()));
}

void CharacterCarrier::GetMaterial(MaterialType type) {
  std::string name = GetMaterialName(type);
  // The name is empty for None, and for food outside the food tree, fish and farm states; no item
  // is added then.
  if (name.empty()) return;
  Node* node = ObjectPool::Instance().Get("Material", name, nullptr, true);
  if (!node) return;
  CarryItemProxy* item = node->GetOrAddComponent<CarryItemProxy>();
  // The type is set only while it is None, so an item that already has one keeps it.
  if (item->MaterialType == MaterialType::None) item->MaterialType = type;
  item->Show();
  view.GetCarryProxy()->CarryItem(item);
}

std::string CharacterCarrier::GetMaterialName(MaterialType type) const {
  if (type != MaterialType::Food) return type == MaterialType::None ? std::string() : EnumName(type);
  switch (view.GetCharacterInfo()->CollectState()) {
    case CollectType::FoodTree:
      return "Coconut";
    case CollectType::Fish:
      return "Fish";
    case CollectType::Farm: {
      MaterialProxy* target = view.GetCollectMaterialProxy();
      // A target node whose name contains "Carrot" gives a carrot; any other name, or no target,
      // gives a cabbage.
      bool carrot = target && target->GetNode()->Name().find("Carrot") != std::string::npos;
      return carrot ? "Carrot" : "Cabbage";
    }
    default:
      return {};
  }
}

void CharacterCarrier::ClearAllCarry() { view.GetCarryProxy()->ClearAllCarry(); }

void CharacterCarrier::ThrowCopperToForge() {
  WorkerSceneNodes* scene = view.Scene();
  ForgingView* forge = scene ? scene->GetForging() : nullptr;
  Node* point = forge ? forge->GetThrowPoint() : nullptr;
  // Without a scene, forge or throw point the whole load is cleared, not just the copper.
  if (point)
    view.GetCarryProxy()->ThrowAllCarry(point, MaterialType::Copper);
  else
    ClearAllCarry();
}

}  // namespace islet
