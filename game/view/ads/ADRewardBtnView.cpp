#include "game/view/ads/ADRewardBtnView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ads/AdsWindow.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/Util.h"

namespace islet {

std::string ADRewardBtnView::FormatTime(float seconds) {
  // A countdown never runs below zero: an offer kept past its time while its window is open
  // must not count up again.
  int total = seconds > 0 ? static_cast<int>(seconds) : 0;
  return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

bool ADRewardBtnView::CanShow(ADRewardType type, const ADRewardInfo* info) {
  if (!info || info->State() != ADRewardState::Show) return false;
  if (type != ADRewardType::Resources) return true;
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  return warehouses && warehouses->WarehouseIsUnlock(MaterialType::Food);
}

ADRewardBtnView::ADRewardBtnView(ADRewardType type, Node* go) : type(type), go(go) {
  go->SetActive(false);
  info = ADRewardMgr::Instance().GetInfo(type);
  button.Reset(go->GetComponent<UiButton>());
  txtTime = Util::GetChildControl<UiText>(go, "Text");
  if (UiButton* b = button.Get()) b->OnClick().Add([this] { OnClick(); }, this);
  RefreshTime();
}

ADRewardBtnView::~ADRewardBtnView() {
  if (UiButton* b = button.Get()) b->OnClick().RemoveOwner(this);
}

ADRewardInfo* ADRewardBtnView::Info() {
  // The strip may be built before the offers exist; it picks its offer up once there.
  if (!info) info = ADRewardMgr::Instance().GetInfo(type);
  return info;
}

void ADRewardBtnView::RefreshTime() {
  ADRewardInfo* offer = Info();
  if (!offer || !txtTime) return;
  txtTime->SetText(FormatTime(offer->HideTime() * (1 - offer->GetShowProgress())));
}

void ADRewardBtnView::Show(bool show) {
  if (go->ActiveSelf() == show) return;
  // The text last written during the wait is stale: a newly shown button starts at its
  // current countdown, not at the next refresh.
  if (show) {
    RefreshTime();
    curTime = 0;
  }
  go->SetActive(show);
}

void ADRewardBtnView::Refresh() { Show(CanShow(type, Info())); }

void ADRewardBtnView::OnClick() { AdsWindow::OpenWindow(type, nullptr); }

void ADRewardBtnView::m_Update() {
  curTime += Time::DeltaTime();
  if (curTime < refreshTime) return;
  curTime = 0;
  RefreshTime();
}

}  // namespace islet
