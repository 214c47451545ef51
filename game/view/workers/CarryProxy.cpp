/*
 * Stacks item models on a worker and throws them off at intervals. CarryItem places an item at the
 * carry point and lists it, and RefreshCarryPoint then moves the point up for the next one. The
 * list decides the point's height, so code that changes it must refresh the point afterwards.
 */
#include "game/view/workers/CarryProxy.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/view/workers/CarryItemProxy.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/GetObjectProxy.h"

namespace islet {

void CarryProxy::Awake() {
  GetObjectProxy* points = GetNode()->GetComponent<GetObjectProxy>();
  // Woken explicitly so its points are ready to read, whichever component wakes first.
  if (points) points->Awake();
  Node* root = points && points->Trans2() ? points->Trans2() : GetNode();
  carryRoot.Reset(root);
  carryPoint.Reset(points ? points->Trans3() : nullptr);
  // The height of an empty stack, from which every refresh starts.
  if (Node* point = carryPoint.Get()) carryStartPos = point->LocalPosition();
}

Node* CarryProxy::CarryPoint() const { return carryPoint.Get(); }

void CarryProxy::CarryItem(CarryItemProxy* item) {
  Node* node = item->GetNode();
  node->SetParent(carryRoot.Get() ? carryRoot.Get() : GetNode(), false);
  if (Node* point = carryPoint.Get()) {
    // The position is read before AddCarryItem raises the point; the other order would leave a gap
    // below the item.
    node->SetPosition(point->Position());
    node->SetEulerAngles(point->EulerAngles());
  }
  AddCarryItem(item);
}

void CarryProxy::AddCarryItem(CarryItemProxy* item) {
  carryItemList.push_back(item);
  RefreshCarryPoint();
}

void CarryProxy::RemoveCarryItem(CarryItemProxy* item) {
  auto it = std::find(carryItemList.begin(), carryItemList.end(), item);
  if (it != carryItemList.end()) carryItemList.erase(it);
  RefreshCarryPoint();
}

void CarryProxy::RefreshCarryPoint() {
  Node* point = carryPoint.Get();
  if (!point) return;
  // Summed anew each time, so removing an item from the middle needs no correction. Heights of 0.2
  // and 0.3 put the point 0.5 above its start, along its own up direction; a material without an
  // entry adds nothing.
  float height = 0;
  for (CarryItemProxy* item : carryItemList)
    if (const float* h = CollectMap::MaterialHightDic.Find(item->MaterialType)) height += *h;
  point->SetLocalPosition(carryStartPos + point->LocalRotation() * Vector3::Up() * height);
}

void CarryProxy::ClearAllCarry() {
  std::vector<CarryItemProxy*> items;
  // The list is emptied before the items go back to the pool, so it never holds a recycled one.
  items.swap(carryItemList);
  for (CarryItemProxy* item : items) item->Clear();
  RefreshCarryPoint();
}

RoutineHandle CarryProxy::ThrowAllCarry(const Node* target, MaterialType only) {
  // The items are chosen now: what is picked up during the throws (a forged steel) stays.
  std::vector<Weak<CarryItemProxy>> items;
  for (CarryItemProxy* item : carryItemList)
    if (only == MaterialType::None || item->MaterialType == only) items.emplace_back(item);
  // The chosen items leave the list together, before the first throw, so GetCarryCount drops at
  // once while the models wait their turn on the worker.
  for (auto& item : items) RemoveCarryItem(item.Get());
  return StartRoutine(this, ThrowAll(Weak<Node>(const_cast<Node*>(target)), std::move(items)));
}

Routine CarryProxy::ThrowAll(Weak<Node> target, std::vector<Weak<CarryItemProxy>> items) {
  for (size_t i = 0; i < items.size(); ++i) {
    // Items and target are held weakly because either may be destroyed during the waits. An item
    // without a target returns to the pool; a vanished item is skipped.
    CarryItemProxy* item = items[i].Get();
    Node* to = target.Get();
    if (item && to) {
      item->Throw(to);
    } else if (item) {
      item->Clear();
    }
    // Three items leave 0, 0.3 and 0.6 s after the routine starts, and it ends at about 0.9 s,
    // since the wait also follows the last one.
    co_await WaitSeconds{kThrowInterval};
  }
}

ISLET_REGISTER_COMPONENT(CarryProxy);

}  // namespace islet
