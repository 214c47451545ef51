/*
 * Hands over a worker's load at the end of its walk and picks its next state. A forging worker
 * goes to the steel cycle; otherwise SubmitMaterial serves the task or the warehouse and then
 * looks for a new task. The island filling test comes last on both paths, so it replaces a state
 * chosen before it.
 */
#include "game/model/workers/LoadDelivery.h"

#include "game/model/bus/Send.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

void LoadDelivery::DeliverLoad() {
  if (owner.IsToForging()) {
    owner.SteelCycle().SubmitForging();
    if (owner.GetWorldInfo()->GetTaskMgr().IsInFillIsland()) owner.SwitchState(CharacterState::ToFillIsland);
    return;
  }
  SubmitMaterial();
  Send::SendMsg(SendType::CharacterLoadDelivered, MakeObjs(&owner));
}

void LoadDelivery::SubmitMaterial() {
  submitDic.clear();
  if (owner.IsCollectForTask())
    SubmitTaskMaterial();
  else
    SubmitWarehouseMaterial();
  if (owner.TakeUpNewTask()) owner.CheckTask();
  if (owner.GetWorldInfo()->GetTaskMgr().IsInFillIsland()) owner.SwitchState(CharacterState::ToFillIsland);
}

void LoadDelivery::SubmitTaskMaterial() {
  // The task this load was for is done; the one taken up next receives what it needs.
  if (!owner.Task()) owner.TakeUpNewTask();
  TaskInfo* task = owner.Task();
  islet::Backpack& backpack = owner.Backpack();
  if (!task) {
    backpack.ClearAllMaterial();
    owner.SwitchState(CharacterState::Idle);
    return;
  }
  // The amounts are copied before the backpack is emptied. If the task still needs Wood but no
  // Stone, a load of 3 Wood and 2 Stone hands over the 3 Wood and drops the Stone.
  for (auto& [kind, n] : task->CurNeedMaterialDic())
    if (n != 0) submitDic[kind] = backpack.GetMaterialCount(kind);
  backpack.ClearAllMaterial();
  // Handing over can complete the task, which takes it from the worker.
  for (auto& [kind, n] : submitDic)
    if (n > 0) task->GetMaterial(kind, n);
  if (!owner.Task())
    owner.SwitchState(CharacterState::Idle);
  else if (owner.Task()->State() != TaskState::Making)
    owner.CheckTaskMateiral();
}

void LoadDelivery::SubmitWarehouseMaterial() {
  MaterialType kind = owner.WarehouseCollectTargetType();
  islet::Backpack& backpack = owner.Backpack();
  // Just the target kind is delivered; whatever else is in the backpack is dropped by the clearing
  // below.
  int n = kind == MaterialType::None ? 0 : backpack.GetMaterialCount(kind);
  if (n > 0) Send::SendMsg(SendType::AddWarehouseMaterial, MakeObjs(kind, n));
  backpack.ClearAllMaterial();
  if (owner.Task())
    owner.CheckTaskMateiral();
  else
    owner.CheckWarehouse();
}

}  // namespace islet
