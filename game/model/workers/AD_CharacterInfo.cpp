#include "game/model/workers/AD_CharacterInfo.h"

#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

void AD_CharacterInfo::Hire() {
  SwitchState(CharacterState::Idle);
  if (WorldInfo* world = GetWorldInfo()) world->HireAD_Character();
  // Only once it has joined: what the joining itself set off is not for it.
  InitMsg();
}

void AD_CharacterInfo::Clear() {
  SetTaskRef(nullptr);
  // Out of the steel cycle through the forge, so that it forgets this worker's copper and
  // hammer (ForgingOver).
  SteelCycle().LeaveSteelCycle();
  // Only what this worker reserved (the switch to Idle below releases its node reservations).
  if (WorldInfo* world = GetWorldInfo()) world->GetWarehouseMgr().ClearReserve(this);
  Backpack().ClearAllMaterial();
  CollectPlanner().ClearCollectCount();
  SwitchState(CharacterState::Idle);
}

}  // namespace islet
