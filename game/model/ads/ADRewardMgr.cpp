/*
 * Holds one ADRewardInfo per timed type and passes frames, resets and debug messages on to them.
 * The offers do their own counting and send their own messages; this class only looks them up or
 * walks them. Init has to come first, since until then the map is empty and lookups return null.
 * Clear drops the listeners but keeps the offers, so a later Init only registers again.
 */
#include "game/model/ads/ADRewardMgr.h"

#include "game/model/bus/Send.h"

namespace islet {

const Send::Listener<ADRewardMgr> ADRewardMgr::kListeners[] = {
    {SendType::CheatRewardAdReady, &ADRewardMgr::OnCheatReady},
    {SendType::CheatRewardADHide, &ADRewardMgr::OnCheatHide},
    {SendType::CheatRewardADShow, &ADRewardMgr::OnCheatShow},
    {SendType::AddAdsResources, &ADRewardMgr::OnAddAdsResources},
};

void ADRewardMgr::Init() {
  AddTimeReward(ADRewardType::Manager, static_cast<int>(SHOW_TIME), BUFF_TIME);
  AddTimeReward(ADRewardType::CarWorker, static_cast<int>(SHOW_TIME), BUFF_TIME);
  // There is no buff to run down: Use leaves this offer InUse only until an update finds its end
  // second passed.
  AddTimeReward(ADRewardType::Resources, static_cast<int>(SHOW_TIME), 0);
  if (!hasMsg) {
    Send::RegisterAll(this, kListeners);
    hasMsg = true;
  }
}

void ADRewardMgr::AddTimeReward(ADRewardType type, int showTime, int rewardTime) {
  // Keeping the existing entry preserves its running count and buff, and pointers handed out by
  // GetInfo stay good.
  if (infoDic.Contains(type)) return;
  infoDic.Insert(type, std::make_unique<ADRewardInfo>(type, static_cast<float>(showTime), rewardTime, HIDE_TIME));
}

ADRewardInfo* ADRewardMgr::GetInfo(ADRewardType type) {
  std::unique_ptr<ADRewardInfo>* info = infoDic.Find(type);
  return info ? info->get() : nullptr;
}

bool ADRewardMgr::IsRewardInUse(ADRewardType type) {
  ADRewardInfo* info = GetInfo(type);
  return info && info->State() == ADRewardState::InUse;
}

void ADRewardMgr::Update() {
  // Listeners of the messages an offer sends run inside this walk.
  for (auto& [type, info] : infoDic) info->m_Update();
}

void ADRewardMgr::Reset() {
  // The objects stay and only their cycle restarts, so an offer shown before the reset waits its
  // full 60 seconds again.
  for (auto& [type, info] : infoDic) info->Init();
}

void ADRewardMgr::Clear() {
  if (hasMsg) {
    Send::UnregisterAll(this, kListeners);
    hasMsg = false;
  }
}

// Offers both types at once, skipping the wait; Resources is left out of all three debug handlers.
void ADRewardMgr::OnCheatReady(const Objs&) {
  for (ADRewardType type : {ADRewardType::CarWorker, ADRewardType::Manager})
    if (ADRewardInfo* info = GetInfo(type)) info->Show();
}

void ADRewardMgr::OnCheatHide(const Objs&) {
  for (ADRewardType type : {ADRewardType::CarWorker, ADRewardType::Manager})
    if (ADRewardInfo* info = GetInfo(type)) info->Hide();
}

// Starts the buffs directly, from whatever state the offers are in.
void ADRewardMgr::OnCheatShow(const Objs&) {
  for (ADRewardType type : {ADRewardType::CarWorker, ADRewardType::Manager})
    if (ADRewardInfo* info = GetInfo(type)) info->Use();
}

}  // namespace islet
