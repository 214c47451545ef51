/*
 * Takes a worker step by step from fetching copper to hammering one steel, leaving each chosen
 * step to the owner's states. CheckCanToForging picks the step, SubmitForging hands copper over
 * and has it pick again, and SetForging, Hammer and FinishForging run the timed hammering. The
 * isToForging flag counts toward the worker's load, while hammering marks a ForgingStart still
 * owed its ForgingOver.
 */
#include "game/model/workers/SteelCycle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/model/bus/Send.h"
#include "game/model/production/Forge.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

// With 3 steel needed and 2 under way, one of them this worker's own place, the result is 3 - (2 -
// 1) = 2. It is negative when more is under way than needed.
int SteelCycle::MissingSteel() const {
  TaskInfo* task = owner.Task();
  const int* need = task ? task->CurNeedMaterialDic().Find(MaterialType::Steel) : nullptr;
  // The worker's own place in the steel cycle is not steel under way for its own plan.
  int underWay = owner.GetWorldInfo()->GetCarrySteelCount() - (isToForging ? 1 : 0);
  return (need ? *need : 0) - underWay;
}

islet::Forge* SteelCycle::Forge() const {
  WorkerScene* scene = owner.Scene();
  return scene && scene->HasForge() ? &owner.GetWorldInfo()->GetForge() : nullptr;
}

void SteelCycle::SetInSteelCycle(bool value) {
  // WorkerLoad counts this flag as one steel under way, so a change has to be followed by
  // LoadChanged.
  isToForging = value;
  owner.LoadChanged();
}

void SteelCycle::SetToForging(bool value) {
  SetInSteelCycle(value);
  if (value) CheckCanToForging();
}

void SteelCycle::CheckCanToForging() {
  islet::Forge* forge = Forge();
  if (!forge) {
    // Steel asked for before the forge stands: wait until it does.
    Log::Error("steel is needed but the island has no forge");
    owner.SwitchState(CharacterState::WaitMaterial);
    return;
  }
  owner.CollectPlanner().ReleaseReservations();
  if (forge->CanForging(&owner)) {
    owner.SwitchState(CharacterState::ToForging);
  } else if (owner.Backpack().GetMaterialCount(MaterialType::Copper) > 0) {
    owner.SwitchState(CharacterState::ToPut);
  } else if (!owner.CollectPlanner().IsOfferedForTask(MaterialType::Copper)) {
    owner.SwitchState(CharacterState::WaitMaterial);
  } else {
    owner.CollectPlanner().SetCollectState(CollectType::OneCopper);
  }
}

void SteelCycle::SubmitForging() {
  int n = owner.Backpack().GetMaterialCount(MaterialType::Copper);
  Send::SendMsg(SendType::PutCopperToForging, MakeObjs(&owner, n));
  Send::SendMsg(SendType::CharacterThrewCopper, MakeObjs(&owner));
  // The copper must be gone before the next step is picked, or CheckCanToForging could choose
  // ToPut again for units already thrown in.
  owner.Backpack().MaterialChange(MaterialType::Copper, -n);
  SetToForging(true);
}

void SteelCycle::SetForging() {
  int heat = TaskMgr::LevelOf(owner.GetWorldInfo()->GetTaskMgr().GetHeatInfo());
  // Level 1 takes 10 seconds, level 4 takes 7, and from level 10 on it stays at 1.
  forgingTime = std::max(1.0f, 10.0f - static_cast<float>(heat - 1));
  forgingTimer = 0;
  hammering = true;
  Send::SendMsg(SendType::ForgingStart, MakeObjs(&owner));
}

void SteelCycle::Hammer(float dt) {
  forgingTimer += dt;
  if (forgingTimer < forgingTime) return;
  forgingTimer = 0;
  owner.Backpack().MaterialChange(MaterialType::Steel, 1);
  Send::SendMsg(SendType::CharacterGotMaterial, MakeObjs(&owner, MaterialType::Steel, 1));
  // Cleared before the state switch, so FinishForging finds nothing left to report.
  hammering = false;
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&owner));
  SetInSteelCycle(false);
  owner.SwitchState(CharacterState::ToPut);
}

void SteelCycle::FinishForging() {
  if (!hammering) return;
  // Leaving the hammer before the steel is done frees it at the forge.
  hammering = false;
  Send::SendMsg(SendType::ForgingOver, MakeObjs(&owner));
}

void SteelCycle::LeaveSteelCycle() {
  if (!isToForging) return;
  SetInSteelCycle(false);
  if (Forge()) Send::SendMsg(SendType::ForgingOver, MakeObjs(&owner));
}

}  // namespace islet
