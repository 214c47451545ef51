#include "game/model/workers/AD_CharacterInfo.h"

#include "engine/core/Log.h"
#include "game/model/ads/ADRewardType.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

const Send::Listener<AD_CharacterInfo> AD_CharacterInfo::kOfferListeners[] = {
    {SendType::ADRewardShow, &AD_CharacterInfo::OnOfferShow},
    {SendType::HireADCharacter, &AD_CharacterInfo::OnHire},
    {SendType::AdRewardHide, &AD_CharacterInfo::OnOfferHide},
};

AD_CharacterInfo::~AD_CharacterInfo() { ClearOfferMsg(); }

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

void AD_CharacterInfo::InitOfferMsg() {
  if (offerListening) return;
  offerListening = true;
  Send::RegisterAll(this, kOfferListeners);
}

void AD_CharacterInfo::ClearOfferMsg() {
  if (!offerListening) return;
  offerListening = false;
  Send::UnregisterAll(this, kOfferListeners);
}

void AD_CharacterInfo::OnOfferShow(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  auto* show = ReadObj<bool>(objs, 1);
  if (!type || *type != ADRewardType::CarWorker || !show || !*show) return;
  if (WorldInfo* world = GetWorldInfo()) world->CreateADCharacter();
}

void AD_CharacterInfo::OnHire(const Objs&) {
  if (!offered) {
    Log::Warning("HireADCharacter: the hired worker was never offered");
    return;
  }
  Hire();
}

void AD_CharacterInfo::OnOfferHide(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  if (!type || *type != ADRewardType::CarWorker) return;
  if (WorldInfo* world = GetWorldInfo()) world->RecycleADCharacter();
}

}  // namespace islet
