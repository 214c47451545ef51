#include "game/view/workers/MoveProxy.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/tween/NodeTweens.h"
#include "game/view/effects/TransformHelper.h"
#include "game/model/workers/WorkerPace.h"

namespace islet {

namespace {
constexpr float kArriveTurnTime = 0.4f;
}  // namespace

void MoveProxy::Awake() {
  ai = GetNode()->GetComponent<NavAgent>();
  if (ai) ai->SetMaxSpeed(kStartSpeed);
}

void MoveProxy::SetData(std::function<void()> callback, std::function<void()> giveUpCallback) {
  getTarget = std::move(callback);
  givenUp = std::move(giveUpCallback);
  RefreshSpeed();
}

void MoveProxy::RefreshSpeed() {
  if (ai) ai->SetMaxSpeed(WorkerPace::Current().Walk(IsManager));
}

void MoveProxy::SetTarget(const Node* target, float stopDistance, bool needRandom, float randomOffset) {
  SetMove(target->Position(), stopDistance, 1, needRandom, randomOffset);
}

void MoveProxy::SetTarget(const Vector3& target, float stopDistance, bool needRandom, float randomOffset) {
  SetMove(target, stopDistance, -1, needRandom, randomOffset);
}

void MoveProxy::SetMove(const Vector3& target, float stopDistance, int useTF, bool needRandom, float randomOffset) {
  rotateTW.Kill();
  lookAtPos = target;
  Vector3 destination = needRandom && randomOffset != 0
                            ? TransformHelper::GetRandomCirclePos(target, randomOffset, randomOffset, false)
                            : target;
  endPos = destination;
  isUseTF = useTF;
  Stop(false);
  setTargetInterval.CanCheck = false;
  getDis = std::max(0.1f, stopDistance + kStopMargin);
  stallTimer = 0;
  stallCheckPos = GetNode()->Position();
  if (ai) {
    ai->SetEndReachedDistance(getDis);
    ai->SetDestination(endPos);
  }
}

void MoveProxy::Update() {
  setTargetInterval.m_Update();
  // The pending flag alone marks a walk: a destination at the origin is a place like any other.
  if (isUseTF == 0 || !ai || !ai->IsActiveAndEnabled()) return;
  if (ai->ReachedDestination()) {
    Arrive();
    return;
  }
  // A walk the agent gave up (no full path, no headway) ends where the character stands.
  NavWalkEnd end = ai->WalkEnd();
  if (end == NavWalkEnd::Unreachable || end == NavWalkEnd::Stuck || Stalled()) GiveUp();
}

bool MoveProxy::Stalled() {
  // A walk that makes no headway however the agent sees it (held in front of a link it cannot
  // take, say) ends as well, so that nobody waits for it forever.
  // Measured over a whole window: an agent that is put back where it was every frame moves
  // within the frame and not at all over the window.
  // The world position is composed only when it is compared or kept, not every frame.
  if (ai->IsCrossingLink() || !ai->CanMove()) {
    stallCheckPos = GetNode()->Position();
    stallTimer = 0;
    return false;
  }
  stallTimer += Time::DeltaTime();
  if (stallTimer < kStallTime) return false;
  stallTimer = 0;
  const Vector3 at = GetNode()->Position();
  bool moved = Vector3::Distance(at, stallCheckPos) > kStallDistance;
  stallCheckPos = at;
  if (moved) return false;
  // The owner hears of it through the give-up and warns once it gives up on the place.
  Log::Info(fmt::format("{0}: no headway for {1} s on the way to ({2}, {3}, {4}), walk ended", GetNode()->Path(),
                        kStallTime, endPos.x, endPos.y, endPos.z));
  return true;
}

void MoveProxy::Arrive() {
  Stop(true);
  Vector3 self = GetNode()->Position();
  LookAtPos({lookAtPos.x, self.y, lookAtPos.z}, kArriveTurnTime);
  isUseTF = 0;
  endPos = Vector3::Zero();
  stallTimer = 0;
  if (getTarget) getTarget();
}

void MoveProxy::GiveUp() {
  Cancel();
  if (givenUp) givenUp();
}

void MoveProxy::Cancel() {
  Stop(true);
  isUseTF = 0;
  endPos = Vector3::Zero();
  stallTimer = 0;
}

void MoveProxy::Stop(bool stop) {
  if (ai) ai->SetCanMove(!stop);
}

void MoveProxy::LookAtPos(const Vector3& pos, float duration) {
  rotateTW.Kill();
  rotateTW = NodeTweens::LookAt(GetNode(), pos, duration);
}

void MoveProxy::OpenAgent(bool open) {
  if (ai) ai->SetEnabled(open);
}

void MoveProxy::SetPos(const Vector3& pos) {
  GetNode()->SetPosition(pos);
  if (ai) ai->Warp(pos);
}

ISLET_REGISTER_COMPONENT(MoveProxy);

}  // namespace islet
