/*
 * Keeps the offer buttons and buff timers of the HUD in step with the ad offers, in two ways:
 * messages from the bus show, hide or refresh single views, and m_Update drives the countdowns of
 * them all. Both maps are filled once in the constructor and looked up by reward type afterwards.
 * SetData and ClearData must frame each period in which the messages are wanted.
 */
#include "game/view/ads/RewardTimePanelProxy.h"

#include "engine/core/Node.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/bus/Send.h"
#include "game/model/world/CurWorld.h"

namespace islet {

// Resources gets a button but no timer, so GetView returns null for it and its state changes are
// ignored.
RewardTimePanelProxy::RewardTimePanelProxy(Node* node) : itemGO(node) {
  AddBtn(ADRewardType::CarWorker, "Extra Worker");
  AddBtn(ADRewardType::Resources, "Resource Package");
  AddBtn(ADRewardType::Manager, "Manager");
  AddTime(ADRewardType::CarWorker, "Worker_Buff");
  AddTime(ADRewardType::Manager, "Manager_Buff");
}

// A missing child leaves no entry in the map, which is why each message handler tests the
// looked-up view for null.
void RewardTimePanelProxy::AddBtn(ADRewardType type, const char* child) {
  if (Node* n = itemGO ? itemGO->Find(child) : nullptr) btnDic.Insert(type, std::make_unique<ADRewardBtnView>(type, n));
}

void RewardTimePanelProxy::AddTime(ADRewardType type, const char* child) {
  if (Node* n = itemGO ? itemGO->Find(child) : nullptr)
    timeDic.Insert(type, std::make_unique<ADRewardTimeView>(type, n));
}

// Refresh makes up for messages that went by while nothing was listening.
void RewardTimePanelProxy::SetData() {
  Refresh();
  InitMsg();
}

void RewardTimePanelProxy::ClearData() { ClearMsg(); }

void RewardTimePanelProxy::Refresh() {
  for (auto& [type, btn] : btnDic) btn->Refresh();
  for (auto& [type, view] : timeDic) view->Refresh();
}

// Registering and unregistering use this same table, so a new message needs just one more row.
const Send::Listener<RewardTimePanelProxy> RewardTimePanelProxy::kListeners[] = {
    {SendType::ADRewardShow, &RewardTimePanelProxy::ADRewardShow},
    {SendType::ADRewardStateChange, &RewardTimePanelProxy::ADRewardStateChange},
    {SendType::ADRewardShowBtn, &RewardTimePanelProxy::ADRewardShowBtn},
    {SendType::AdRewardHide, &RewardTimePanelProxy::OnAdRewardHide},
};

// The flag keeps a second SetData without a ClearData between them from registering the handlers
// twice.
void RewardTimePanelProxy::InitMsg() {
  if (hasMsg) return;
  hasMsg = true;
  Send::RegisterAll(this, kListeners);
}

void RewardTimePanelProxy::ClearMsg() {
  if (!hasMsg) return;
  hasMsg = false;
  Send::UnregisterAll(this, kListeners);
}

void RewardTimePanelProxy::m_Update() {
  for (auto& [type, btn] : btnDic) btn->m_Update();
  for (auto& [type, view] : timeDic) view->m_Update();
}

ADRewardBtnView* RewardTimePanelProxy::GetBtn(ADRewardType type) const {
  const std::unique_ptr<ADRewardBtnView>* btn = btnDic.Find(type);
  return btn ? btn->get() : nullptr;
}

ADRewardTimeView* RewardTimePanelProxy::GetView(ADRewardType type) const {
  const std::unique_ptr<ADRewardTimeView>* view = timeDic.Find(type);
  return view ? view->get() : nullptr;
}

// Acts on false alone; showing a button goes through ADRewardShowBtn. For Resources the message is
// ignored while the Food warehouse is locked or there are no warehouses.
void RewardTimePanelProxy::ADRewardShow(const Objs& objs) {
  const ADRewardType* type = ReadObj<ADRewardType>(objs, 0);
  const bool* shown = ReadObj<bool>(objs, 1);
  if (!type || !shown || *shown) return;
  if (*type == ADRewardType::Resources) {
    WarehouseMgr* warehouses = CurWorld::Warehouses();
    if (!warehouses || !warehouses->WarehouseIsUnlock(MaterialType::Food)) return;
  }
  if (ADRewardBtnView* btn = GetBtn(*type)) btn->Show(false);
}

// The message is only a hint: CanShow decides from the offer's present info, so an offer that may
// not show leaves its button as it is.
void RewardTimePanelProxy::ADRewardShowBtn(const Objs& objs) {
  const ADRewardType* type = ReadObj<ADRewardType>(objs, 0);
  if (!type) return;
  ADRewardBtnView* btn = GetBtn(*type);
  if (btn && ADRewardBtnView::CanShow(*type, ADRewardMgr::Instance().GetInfo(*type))) btn->Show(true);
}

// Only the type is read from the message, since the timer view refreshes itself.
void RewardTimePanelProxy::ADRewardStateChange(const Objs& objs) {
  const ADRewardType* type = ReadObj<ADRewardType>(objs, 0);
  if (!type) return;
  if (ADRewardTimeView* view = GetView(*type)) view->Refresh();
}

void RewardTimePanelProxy::OnAdRewardHide(const Objs& objs) {
  const ADRewardType* type = ReadObj<ADRewardType>(objs, 0);
  if (!type) return;
  if (ADRewardBtnView* btn = GetBtn(*type)) btn->Show(false);
}

}  // namespace islet
