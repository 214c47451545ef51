#include "game/workers/MoveProxy.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavAgent.h"
#include "engine/tween/NodeTweens.h"
#include "game/effects/TransformHelper.h"
#include "game/production/TaskMgr.h"
#include "game/workers/WorkerScene.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"

namespace islet {

namespace {
constexpr float kBaseSpeed = 3.5f;
constexpr float kSpeedPerLevel = 0.3f;
constexpr float kArriveTurnTime = 0.4f;
// A walk ends this much farther from its destination than the caller's stopping distance.
constexpr float kStopMargin = 0.2f;
}  // namespace

float MoveProxy::SpeedOf(int speedLevel, bool managerInUse, bool isManager) {
  if (isManager) return kBaseSpeed;
  float speed = kBaseSpeed + kSpeedPerLevel * static_cast<float>(speedLevel - 1);
  if (managerInUse) speed *= 2;
  return std::min(kMaxSpeed, speed);
}

void MoveProxy::Awake() {
  ai = GetNode()->GetComponent<NavAgent>();
  if (!ai) return;
  ai->SetMaxSpeed(moveSpeed);
  ai->SetAcceleration(5);
  ai->SetRotationSpeed(500);
  ai->SetEndReachedDistance(1.5f);
  ai->SetSlowdownTime(0.1f);
}

void MoveProxy::SetData(std::function<void()> callback) {
  getTarget = std::move(callback);
  RefreshSpeed();
}

void MoveProxy::RefreshSpeed() {
  int level = 1;
  bool manager = false;
  if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo()) {
    level = TaskMgr::LevelOf(world->GetTaskMgr().GetSpeedInfo());
    if (WorkerScene* scene = world->GetWorkerScene()) manager = scene->IsManagerInUse();
  }
  if (ai) ai->SetMaxSpeed(SpeedOf(level, manager, IsManager));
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
  bool reached = ai->ReachedDestination();
  NavWalkEnd end = ai->WalkEnd();
  // A walk the agent gave up (no full path, no headway) ends where the character stands.
  bool gaveUp = end == NavWalkEnd::Unreachable || end == NavWalkEnd::Stuck;
  if (reached || gaveUp || Stalled()) Arrive();
}

bool MoveProxy::Stalled() {
  // A walk that makes no headway however the agent sees it (held in front of a link it cannot
  // take, say) ends as well, so that nobody waits for it forever.
  // Measured over a whole window: an agent that is put back where it was every frame moves
  // within the frame and not at all over the window.
  Vector3 at = GetNode()->Position();
  if (ai->IsCrossingLink() || !ai->CanMove()) {
    stallCheckPos = at;
    stallTimer = 0;
    return false;
  }
  stallTimer += Time::DeltaTime();
  if (stallTimer < kStallTime) return false;
  stallTimer = 0;
  bool moved = Vector3::Distance(at, stallCheckPos) > kStallDistance;
  stallCheckPos = at;
  if (moved) return false;
  Log::Warning(fmt::format("{0}: no headway for {1} s on the way to ({2}, {3}, {4}), walk ended", GetNode()->Path(),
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
