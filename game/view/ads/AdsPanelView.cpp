/*
 * Works out what a reward is worth when a panel of the ad window is shown, starts the
 * advertisement and pays out once it was watched. Show fills reward through ShowResource and
 * CollectResources later pays from that stored array, so a panel has to be shown before it can pay
 * material. OnClick leads through the ad service to SuccessAD, which grants by type and then hands
 * over to the window; OnCollectClick takes the shorter way without an advertisement.
 */
#include "game/view/ads/AdsPanelView.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/AdService.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/model/store/LocalSave.h"
#include "game/model/store/SaveKeys.h"
#include "game/model/bus/Send.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/Util.h"
#include "game/view/ui/VeskMsgTipWindow.h"

namespace islet {
namespace {
// Entry i here, in kKinds, in texts and in reward stands for the same material, so both tables
// must keep one order.
constexpr std::array<const char*, 4> kTextPaths{"Resources/Wood/Text", "Resources/Stone/Text", "Resources/Food/Text",
                                                "Resources/Copper/Text"};
constexpr std::array<MaterialType, 4> kKinds{MaterialType::Wood, MaterialType::Stone, MaterialType::Food,
                                             MaterialType::Copper};

bool HasAmounts(ADRewardType type) { return type == ADRewardType::Resources || type == ADRewardType::Offline; }
}  // namespace

AdsPanelView::AdsPanelView(AdsWindow* window, Node* go, ADRewardType type) : window(window), go(go), type(type) {
  button = Util::GetChildControl<UiButton>(go, "button");
  if (type == ADRewardType::Offline) btnCollect = Util::GetChildControl<UiButton>(go, "btnCollect");
  if (HasAmounts(type))
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = Util::GetChildControl<UiText>(go, kTextPaths[i]);
  if (button) button->OnClick().Add([this] { OnClick(); }, this);
  if (btnCollect) btnCollect->OnClick().Add([this] { OnCollectClick(); }, this);
  go->SetActive(false);
}

// The handlers capture this, so they are removed by owner before the panel goes; the buttons must
// still exist at this point.
AdsPanelView::~AdsPanelView() {
  if (button) button->OnClick().RemoveOwner(this);
  if (btnCollect) btnCollect->OnClick().RemoveOwner(this);
}

void AdsPanelView::Show(bool show) {
  if (go->ActiveSelf() != show) go->SetActive(show);
  if (!show || !HasAmounts(type)) return;
  // Offline pay grows with the absence: 600 seconds / 300 gives 2, so a limit of 100 pays 200. A
  // Resources panel uses its fixed factor: a limit of 75 × 1.5 = 112.5 is cut to 112.
  float multiplier =
      type == ADRewardType::Resources ? resourceMul : static_cast<float>(window->OfflineTime()) / OFFLINE_UNIT;
  for (size_t i = 0; i < kKinds.size(); ++i) ShowResource(kKinds[i], texts[i], static_cast<int>(i), multiplier);
}

void AdsPanelView::ShowResource(MaterialType kind, UiText* text, int index, float multiplier) {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  bool unlocked = warehouses && warehouses->WarehouseIsUnlock(kind);
  int amount = unlocked ? static_cast<int>(static_cast<float>(warehouses->GetMaterialMaxCount(kind)) * multiplier) : 0;
  // Stored before the label is checked, so a panel without that text still pays. A locked
  // warehouse stores 0, which CollectResources skips.
  reward[static_cast<size_t>(index)] = amount;
  if (!text) return;
  if (Node* row = text->GetNode()->Parent()) row->SetActive(unlocked);
  text->SetText("+" + std::to_string(amount));
}

void AdsPanelView::OnClick() {
  AdService& ads = AdService::Instance();
  if (!ads.IsRewardADReady(EnumName(type))) {
    VeskMsgTipWindow::ShowNoAdTip();
    return;
  }
  ads.ShowRewardAD(EnumName(type), [this] { SuccessAD(); }, nullptr);
}

void AdsPanelView::SuccessAD() {
  // The reward belongs to the panel the ad was started from: once that panel is gone (the
  // window closed or switched to another request) nothing is granted.
  if (!AdsWindow::IsShowing(type)) {
    Log::Info("ad reward for " + EnumName(type) + " dropped: its panel is no longer shown");
    return;
  }
  ADRewardMgr& offers = ADRewardMgr::Instance();
  // A timed offer grants only while it is still offered.
  if (ADRewardInfo* info = offers.GetInfo(type); info && info->State() != ADRewardState::Show) {
    Log::Info("ad reward for " + EnumName(type) + " dropped: the offer is no longer shown");
    return;
  }
  switch (type) {
    case ADRewardType::Manager:
    case ADRewardType::CarWorker:
      if (ADRewardInfo* info = offers.GetInfo(type)) info->Use();
      Send::SendMsg(type == ADRewardType::Manager ? SendType::HireManager : SendType::HireADCharacter);
      break;
    case ADRewardType::Resources:
      if (ADRewardInfo* info = offers.GetInfo(type)) info->Use();
      CollectResources(1);
      break;
    case ADRewardType::Schedule:
      LocalSave::SetBool(SaveKeys::UnlockSchedule, true);
      break;
    case ADRewardType::Offline:
      CollectResources(2);
      break;
    default:
      // Nothing more is granted here for the remaining types; what else they give comes from the
      // requester's action, run by window->SuccessAD().
      if (ADRewardInfo* info = offers.GetInfo(type)) info->Use();
      break;
  }
  // Comes last because it closes the window, and closing may at once open the next waiting request
  // on another panel.
  window->SuccessAD();
}

void AdsPanelView::CollectResources(int m) {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  if (!warehouses) return;
  int kinds = 0;
  for (int amount : reward)
    if (amount > 0) ++kinds;
  // Besides having nothing to pay, zero kinds would make the division below divide by zero.
  if (kinds == 0) return;
  Vector3 from = button ? button->GetNode()->Position() : go->Position();
  // Icons for each material paid: 14 for one kind, 10 for two or three, 11 for four.
  int icons = 12 / kinds + 2 * kinds;
  for (size_t i = 0; i < reward.size(); ++i) {
    if (reward[i] <= 0) continue;
    warehouses->MaterialChange(kKinds[i], reward[i] * m, false);
    Send::SendMsg(SendType::ShowGetMaterialEffect, MakeObjs(kKinds[i], from, icons));
  }
}

void AdsPanelView::OnCollectClick() {
  CollectResources(1);
  window->SuccessAD();
}

}  // namespace islet
