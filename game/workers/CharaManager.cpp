/*
 * Runs the manager character: its appearance, its taps and its wandering. SetData hides it and
 * starts SetStartPos, which places and shows it after a delay; Hire resets the wander timers, and
 * m_Update then alternates between standing, talking and walking while the offer is in use. isMove
 * ties this to the MoveProxy: MoveToTarget sets it, the proxy's callbacks clear it through
 * GetTarget, and m_Update waits while it is set. Recycle hides the manager again.
 */
#include "game/workers/CharaManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Engine.h"
#include "game/ads/ADRewardMgr.h"
#include "game/framework/CoDelegator.h"
#include "game/bus/Send.h"
#include "game/workers/CharacterClick.h"
#include "game/workers/MoveProxy.h"
#include "game/world/WorldMgr.h"
#include "game/world/WorldView.h"

namespace islet {

CharaManager::CharaManager(Node* go) : itemGO(go) {
  if (Node* model = go->Find("Character")) anim = model->GetComponent<Animator>();
  if (!anim) Log::Warning(go->Path() + ": the manager has no animator on \"Character\"");
  moveProxy = go->GetOrAddComponent<MoveProxy>();
  rewardInfo = ADRewardMgr::Instance().GetInfo(ADRewardType::Manager);
  if (!rewardInfo) Log::Warning("CharaManager: no Manager offer; the manager is never in use");
  clickProxy = go->GetOrAddComponent<CharacterClick>();
  clickProxy->CharacterType = CharacterType::Manager;
  clickProxy->manager_callback = [this] { OnClickEvent(); };
  lightEffect.Reset(go->Find("Character/FX/AuraCharge"));
  if (!lightEffect.Get()) Log::Warning(go->Path() + ": the manager has no \"Character/FX/AuraCharge\"");
  moveProxy->IsManager = true;
  // A wander walk given up ends like one that arrived: the manager picks another point.
  moveProxy->SetData([this] { GetTarget(); }, [this] { GetTarget(); });
}

CharaManager::~CharaManager() {
  StopRoutine(startPosRoutine);
  // The node may outlive this object until the end of the frame: its callbacks must not.
  if (itemGO.Get()) {
    clickProxy->manager_callback = nullptr;
    moveProxy->SetData(nullptr);
  }
}

void CharaManager::SetData() {
  Node* go = itemGO.Get();
  if (!go) return;
  go->SetActive(false);
  moveProxy->Stop(true);
  // A walk cut short by the last recycling never reports its arrival: stand again, or the
  // manager would wait for it through the whole next hire.
  SetMoveState(false);
  // At most one placement may be pending; an older one would otherwise still move and show the
  // manager after its own delay.
  StopRoutine(startPosRoutine);
  startPosRoutine = CoDelegator::Coroutine(SetStartPos());
}

Routine CharaManager::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  // Looked up after the wait, as the node may be gone by then. Without a manager point the
  // character is still turned and shown, just where it stands.
  Node* go = itemGO.Get();
  if (!go) co_return;
  WorldView* world = WorldMgr::Instance().CurWorldView();
  if (Node* point = world ? world->Rewards().ManagerPoint() : nullptr)
    moveProxy->SetPos(point->Position());
  else
    Log::Error("CharaManager: no manager point");
  go->SetEulerAngles(Vector3(0, -180, 0));
  go->SetActive(true);
  if (Node* aura = lightEffect.Get()) aura->SetActive(true);
}

void CharaManager::ClearData() {
  // Cancels a pending SetStartPos first, which would otherwise show the node again after it is
  // hidden here.
  StopRoutine(startPosRoutine);
  if (Node* go = itemGO.Get()) go->SetActive(false);
}

void CharaManager::Hire() {
  if (Node* aura = lightEffect.Get()) aura->SetActive(false);
  Trigger("Hire");
  Send::SendMsg(SendType::RefreshCharacterSpeed);
  // Every hire waits the first wander's time again, whatever the last one left counted.
  curTime = 0;
  randomTime = kFirstWanderTime;
  animIsTalk = false;
  animTalkTime = kNoTalkTime;
}

void CharaManager::m_Update() {
  // Time counts only while the manager stands, so neither the next wander nor the talk comes
  // closer during a walk.
  if (!IsInUse() || isMove) return;
  curTime += Time::DeltaTime();
  if (curTime >= randomTime) {
    animIsTalk = false;
    MoveRandom();
    // The count restarts as the walk begins and stays frozen until it ends, so the talk comes
    // kTalkDelay after arrival, provided the next wander is not due sooner. Without a wander point
    // the timers restart all the same.
    curTime = 0;
    randomTime = Random::Range(kMinWanderTime, kMaxWanderTime);
    animTalkTime = kTalkDelay;
  }
  if (!animIsTalk && curTime > animTalkTime) {
    animIsTalk = true;
    Trigger("Talk");
  }
}

void CharaManager::MoveRandom() {
  WorldView* world = WorldMgr::Instance().CurWorldView();
  if (Node* point = world ? world->Rewards().GetManagerWanderPoint() : nullptr)
    MoveToTarget(point, kWanderStopDistance, kWanderOffset);
}

void CharaManager::MoveToTarget(Node* target, float stopDistance, float randomOffset) {
  moveProxy->SetTarget(target, stopDistance, true, randomOffset);
  // A new target during a walk changes only the destination; Run is triggered once, on the switch
  // from standing.
  if (!isMove) {
    isMove = true;
    RefreshAnim();
  }
}

void CharaManager::GetTarget() {
  if (!isMove) return;
  isMove = false;
  RefreshAnim();
}

void CharaManager::SetMoveState(bool moving) {
  if (moving == isMove) return;
  isMove = moving;
  RefreshAnim();
}

void CharaManager::RefreshAnim() { Trigger(isMove ? "Run" : "Idle"); }

void CharaManager::OnClickEvent() { CharacterClick::OpenOfferWindow(rewardInfo); }

void CharaManager::Recycle() {
  ClearData();
  Send::SendMsg(SendType::RefreshCharacterSpeed);
}

// No hired flag is kept here: the offer's own state decides, read afresh at each call.
bool CharaManager::IsInUse() const { return rewardInfo && rewardInfo->State() == ADRewardState::InUse; }

void CharaManager::Trigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

}  // namespace islet
