/*
 * Shows a short tip in one shared window that times itself out. ShowTip fills the text and queues
 * the callback, Update adds up game time, and when the time is reached it starts the "Close"
 * animation and a delayed close, then runs the queued callbacks. The handle coDelay carries the
 * state between these steps: while it is pending the timer rests, the close button is ignored, and
 * a new ShowTip revives the window.
 */
#include "game/view/ui/VeskMsgTipWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiText.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/production/TaskInfo.h"
#include "game/view/ui/NumericalItemView.h"
#include "game/view/ui/NumericalWindow.h"
#include "game/view/ui/TaskIcons.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(VeskMsgTipWindow);

void VeskMsgTipWindow::ShowTip(const std::string& titleStr, std::function<void()> callback, const Objs& objs) {
  VeskMsgTipWindow* tip = Instance();
  if (!tip) {
    WindowMgr::Instance().OpenWindow<VeskMsgTipWindow>();  // logs the missing window
    return;
  }
  // The OpenWindow call at the end does nothing for a window that is still open, so a tip caught
  // while closing has its animator and timer reset here.
  if (tip->IsClosePending()) {
    tip->CancelClose();
    if (tip->m_anim) tip->m_anim->Reset();
    tip->curTime = 0;
  }
  // Calling an empty std::function throws, so one is never queued for Update to run.
  if (callback) tip->callbacks.push_back(std::move(callback));
  Util::SetTextFormat(tip->txtTitle, titleStr, objs);
  // A completion is celebrated: sparkles round the tip and an icon flying to each counter.
  if (Node* bg = tip->GetNode()->Find("Root/imgBG"))
    if (auto* motion = bg->GetComponent<UiMotion>()) {
      // The comparison uses the raw format, before `objs` is filled in.
      bool complete = titleStr == TaskInfo::COMPLETE_TIP;
      motion->SetKind(complete ? UiMotionKind::Sparkle : UiMotionKind::None);
      std::vector<UiMotion::Flight> flights;
      // Only to counters on screen (asking for a window that is not open would make it).
      NumericalWindow* counters =
          complete && WindowMgr::Instance().IsOpen(NumericalWindow::kTypeName) ? NumericalWindow::Instance() : nullptr;
      if (counters)
        for (const NumericalItemView* item : counters->ShowItemList())
          flights.push_back({"Atlas/" + std::string(TaskIcons::ATLAS) + "/" + EnumName(item->materialType),
                             item->GetIconPos()});
      // For any other tip, or with the counters closed, the list handed over is empty.
      motion->SetFlights(std::move(flights));
    }
  WindowMgr::Instance().OpenWindow<VeskMsgTipWindow>();
}

void VeskMsgTipWindow::ShowNoAdTip() { ShowTip(kNoAdText, nullptr, EmptyObjs()); }

void VeskMsgTipWindow::OnCloseClick() {
  // The next Update finds the time reached and takes the same path as a tip that ran out.
  if (!IsClosePending()) curTime = closeTime;
}

void VeskMsgTipWindow::InitCtrl() {
  Node* self = GetNode();
  txtTitle = Util::GetChildControl<UiText>(self, "Root/imgBG/txtTitle");
  m_anim = Util::GetChildControl<Animator>(self, "Root/imgBG");
  btnClose = Util::GetChildControl<UiButton>(self, "Root/btnClose");
}

void VeskMsgTipWindow::OnPreOpen() { curTime = 0; }

void VeskMsgTipWindow::OnOpen() {
  if (m_anim) m_anim->Reset();
  // A delayed close left from an earlier showing would otherwise shut the reopened tip within 0.5
  // s.
  CancelClose();
}

void VeskMsgTipWindow::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
}

void VeskMsgTipWindow::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
}

void VeskMsgTipWindow::Update() {
  // With frames of 0.5 s the sum goes 0.5, 1.0, 1.5; the third is no longer below closeTime, so
  // the close begins there.
  if (!HasOpen() || IsClosePending()) return;
  curTime += Time::DeltaTime();
  if (curTime < closeTime) return;
  curTime = 0;
  if (m_anim) m_anim->SetTrigger("Close");
  // The close is pending before the callbacks run, so a tip shown from a callback restarts
  // the count instead of being closed with this one.
  coDelay = CoDelegator::Coroutine(DelayClose());
  std::vector<std::function<void()>> due;
  // The swap empties the member first: a callback that calls ShowTip appends to `callbacks`, not
  // to the list being walked, and nothing runs twice.
  due.swap(callbacks);
  for (auto& fn : due) fn();
}

void VeskMsgTipWindow::CancelClose() {
  if (coDelay.Valid()) CoDelegator::Stop(coDelay);
  // An empty handle makes IsClosePending false, which lets Update count again.
  coDelay = RoutineHandle();
}

Routine VeskMsgTipWindow::DelayClose() {
  co_await WaitSeconds{kCloseDelay};
  // Cleared before closing, so code run by the close sees no pending close and does not try to
  // stop this running routine.
  coDelay = RoutineHandle();
  WindowMgr::Instance().CloseWindow<VeskMsgTipWindow>();
}

}  // namespace islet
