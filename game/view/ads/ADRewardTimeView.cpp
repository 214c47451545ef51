/*
 * Shows the time left on a running buff. Refresh follows the offer's state to show or hide the
 * node, while m_Update rewrites the text about once a second as long as the buff is in use.
 */
#include "game/view/ads/ADRewardTimeView.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/view/ads/ADRewardBtnView.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/ui/Util.h"

namespace islet {

ADRewardTimeView::ADRewardTimeView(ADRewardType type, Node* go) : type(type), go(go) {
  go->SetActive(false);
  imgIcon = Util::GetChildControl<UiImage>(go, "icon");
  txtTime = Util::GetChildControl<UiText>(go, "Text");
  info = ADRewardMgr::Instance().GetInfo(type);
}

ADRewardInfo* ADRewardTimeView::Info() {
  // Looked up again while null, as the offer may not exist yet when the view is built.
  if (!info) info = ADRewardMgr::Instance().GetInfo(type);
  return info;
}

void ADRewardTimeView::Refresh() {
  ADRewardInfo* offer = Info();
  if (!offer) return;
  if (offer->State() == ADRewardState::InUse) {
    go->SetActive(true);
    RefreshTime();
  } else if (offer->State() == ADRewardState::Ready) {
    go->SetActive(false);
  }
}

void ADRewardTimeView::RefreshTime() {
  ADRewardInfo* offer = Info();
  if (!offer || !txtTime) return;
  // The progress is the fraction still left: 0.25 of 120 seconds gives 30, shown as "00:30".
  float remaining = offer->GetTimeProgress() * static_cast<float>(offer->MaxRewardTime());
  txtTime->SetText(ADRewardBtnView::FormatTime(remaining));
}

void ADRewardTimeView::m_Update() {
  ADRewardInfo* offer = Info();
  if (!offer || offer->State() != ADRewardState::InUse) return;
  curTime += Time::DeltaTime();
  if (curTime < refreshTime) return;
  // Dropping the overshoot is harmless, because the text is computed from the offer and not from
  // curTime.
  curTime = 0;
  RefreshTime();
}

}  // namespace islet
