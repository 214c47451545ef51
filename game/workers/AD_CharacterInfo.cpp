/*
 * Hires a worker by going idle and telling the world, and resets one by dropping its task,
 * reservation and load before it goes idle.
 */
#include "game/workers/AD_CharacterInfo.h"

#include "game/production/WarehouseMgr.h"
#include "game/world/WorldInfo.h"

namespace islet {

void AD_CharacterInfo::Hire() {
  SwitchState(CharacterState::Idle);
  if (WorldInfo* world = GetWorldInfo()) world->HireAD_Character();
}

void AD_CharacterInfo::Clear() {
  SetTaskRef(nullptr);
  IsToForging = false;
  if (WorldInfo* world = GetWorldInfo()) world->GetWarehouseMgr().ClearReserve(this);
  Backpack().ClearAllMaterial();
  CollectCount = 0;
  SwitchState(CharacterState::Idle);
}

}  // namespace islet
