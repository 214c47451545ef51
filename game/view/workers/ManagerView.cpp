/*
 * Takes one character through waiting, being hired and wandering. SetData hides it and starts a
 * delayed routine that places and shows it; Hire resets the timers, and m_Update then alternates
 * pauses with walks while the offer is in use. The isMove flag ties these together: MoveToTarget
 * raises it, the walker's callback lowers it through GetTarget, and the pause clock stands still
 * while it is up.
 */
#include "game/view/workers/ManagerView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/bus/Send.h"
#include "game/view/workers/CharacterClick.h"
#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/RewardPoints.h"

namespace islet {

ManagerView::ManagerView(Node* go, const RewardPoints& points) : itemGO(go), points(points) {
  if (Node* model = go->Find("Character")) anim = model->GetComponent<Animator>();
  if (!anim) Log::Warning(go->Path() + ": the manager has no animator on \"Character\"");
  moveProxy = go->GetOrAddComponent<MoveProxy>();
  rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::Manager);
  if (!rewardInfo) Log::Warning("ManagerView: no Manager offer; the manager is never in use");
  clickProxy = go->GetOrAddComponent<CharacterClick>();
  clickProxy->CharacterType = CharacterType::Manager;
  clickProxy->manager_callback = [this] { OnClickEvent(); };
  lightEffect.Reset(go->Find("Character/FX/AuraCharge"));
  if (!lightEffect.Get()) Log::Warning(go->Path() + ": the manager has no \"Character/FX/AuraCharge\"");
  moveProxy->IsManager = true;
  // A wander walk given up ends like one that arrived: the manager picks another point.
  moveProxy->SetData([this] { GetTarget(); }, [this] { GetTarget(); });
}

ManagerView::~ManagerView() {
  StopRoutine(startPosRoutine);
  // The node may outlive this object until the end of the frame: its callbacks must not.
  if (itemGO.Get()) {
    clickProxy->manager_callback = nullptr;
    // The give-up callback is cleared as well, because its parameter defaults to null.
    moveProxy->SetData(nullptr);
  }
}

void ManagerView::SetData() {
  Node* go = itemGO.Get();
  if (!go) return;
  go->SetActive(false);
  moveProxy->Stop(true);
  // A walk cut short by the last recycling never reports its arrival: stand again, or the
  // manager would wait for it through the whole next hire.
  SetMoveState(false);
  // A second call within the start delay restarts the wait instead of leaving two routines to
  // place the node.
  StopRoutine(startPosRoutine);
  startPosRoutine = CoDelegator::Coroutine(SetStartPos());
}

Routine ManagerView::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  Node* go = itemGO.Get();
  if (!go) co_return;
  if (Node* point = points.ManagerPoint())
    moveProxy->SetPos(point->Position());
  else
    Log::Error("ManagerView: no manager point");
  go->SetEulerAngles(Vector3(0, -180, 0));
  // Activated after placing and turning, so the jump is not seen; without a manager point it
  // appears where it last stood.
  go->SetActive(true);
  if (Node* aura = lightEffect.Get()) aura->SetActive(true);
}

void ManagerView::ClearData() {
  // A showing still waiting out its delay would otherwise activate the node again after it was
  // hidden.
  StopRoutine(startPosRoutine);
  if (Node* go = itemGO.Get()) go->SetActive(false);
}

void ManagerView::Hire() {
  if (Node* aura = lightEffect.Get()) aura->SetActive(false);
  Trigger("Hire");
  Send::SendMsg(SendType::RefreshCharacterSpeed);
  // Every hire waits the first wander's time again, whatever the last one left counted.
  curTime = 0;
  randomTime = kFirstWanderTime;
  animIsTalk = false;
  animTalkTime = kNoTalkTime;
}

void ManagerView::m_Update() {
  if (!IsInUse() || isMove) return;
  curTime += Time::DeltaTime();
  // With a pause of 4 s drawn, the clock restarts at 0 and holds during the walk; after arrival
  // the talk comes just past 0.5 s and the next walk at 4 s. Without a wander point the timers
  // reset all the same, so the manager talks in place.
  if (curTime >= randomTime) {
    animIsTalk = false;
    MoveRandom();
    curTime = 0;
    randomTime = Random::Range(kMinWanderTime, kMaxWanderTime);
    animTalkTime = kTalkDelay;
  }
  if (!animIsTalk && curTime > animTalkTime) {
    animIsTalk = true;
    Trigger("Talk");
  }
}

void ManagerView::MoveRandom() {
  if (Node* point = points.GetManagerWanderPoint())
    MoveToTarget(point, kWanderStopDistance, kWanderOffset);
}

void ManagerView::MoveToTarget(Node* target, float stopDistance, float randomOffset) {
  // The walk ends within 0.3 + 0.2 = 0.5 of a spot 0.1 from the wander point. A target set during
  // a walk replaces the old one without firing "Run" again.
  moveProxy->SetTarget(target, stopDistance, true, randomOffset);
  if (!isMove) {
    isMove = true;
    RefreshAnim();
  }
}

void ManagerView::GetTarget() {
  // The walker may still report a walk that SetData cut short; with the flag already down, that
  // report changes nothing.
  if (!isMove) return;
  isMove = false;
  RefreshAnim();
}

void ManagerView::SetMoveState(bool moving) {
  if (moving == isMove) return;
  isMove = moving;
  RefreshAnim();
}

void ManagerView::RefreshAnim() { Trigger(isMove ? "Run" : "Idle"); }

void ManagerView::OnClickEvent() { CharacterClick::OpenOfferWindow(rewardInfo); }

void ManagerView::Recycle() {
  ClearData();
  Send::SendMsg(SendType::RefreshCharacterSpeed);
}

bool ManagerView::IsInUse() const { return rewardInfo && rewardInfo->State() == ADRewardState::InUse; }

void ManagerView::Trigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

}  // namespace islet
