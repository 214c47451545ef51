#include "game/view/workers/CharacterWalker.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavWorld.h"
#include "game/model/framework/CoDelegator.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterPresenter.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/WorkerSceneNodes.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kRetryWalkDelay = 0.5f;
constexpr float kWarehouseStop = 1.5f;
constexpr float kSiteStop = 1.5f;
constexpr float kBoatStop = 4;
constexpr float kMarkerStop = 1;
constexpr float kForgeStop = 1;
// A standing worker this near a link's end leaves the way open.
constexpr float kLinkClearance = 1.5f;
// Give-ups in a row before the worker gives up on the place.
constexpr int kMaxWalkFailures = 3;
}  // namespace

CharacterWalker::CharacterWalker(CharacterView& owner, Node* go) : view(owner), navMeshCut(go->GetComponent<NavCut>()) {}

CharacterWalker::~CharacterWalker() { StopRetry(); }

void CharacterWalker::StopRetry() { StopRoutine(retryRoutine); }

void CharacterWalker::StartStateWalk() {
  WorkerSceneNodes* scene = view.Scene();
  CharacterInfo& info = *view.GetCharacterInfo();
  switch (info.State()) {
    case CharacterState::Idle:
      MoveToTarget(scene ? scene->GetBirthAroundPos(info.Index()) : nullptr, 0.1f, 0);
      break;
    case CharacterState::ToPut: {
      if (info.IsCollectForTask()) {
        if (info.IsToForging()) {
          MoveToTarget(scene ? scene->GetForgingPoint() : nullptr, kForgeStop, kOffset);
        } else {
          float stop = 0;
          Node* site = TaskSite(&stop);
          MoveToTarget(site, stop, kOffset);
        }
        break;
      }
      // A load for the warehouses goes to the warehouse of its kind; one of a kind without a
      // warehouse has nowhere to go and is dropped.
      Node* warehouse = scene && info.WarehouseCollectTargetType() != MaterialType::None
                            ? scene->GetWarehouse(info.WarehouseCollectTargetType())
                            : nullptr;
      for (MaterialType m : CollectMap::AllMaterial) {
        if (warehouse || !scene) break;
        if (info.Backpack().GetMaterialCount(m) <= 0) continue;
        if ((warehouse = scene->GetWarehouse(m))) info.CollectPlanner().SetWarehouseCollectTargetType(m);
      }
      if (!warehouse) {
        info.Backpack().ClearAllMaterial();
        view.ClearAllCarry();
        info.SwitchState(CharacterState::Idle);
        return;
      }
      MoveToTarget(warehouse, kWarehouseStop, kOffset);
      break;
    }
    case CharacterState::ToFillIsland:
      MoveToTarget(scene ? scene->GetCurFillBrand() : nullptr, kMarkerStop, kOffset);
      break;
    case CharacterState::Building: {
      // The making starts wherever its workers are: one away from the site walks there first.
      float reach = 0;
      Node* site = WorkPlace(&reach);
      if (site && Vector3::FlatDistance(site->Position(), view.ItemGO()->Position()) > reach) {
        float stop = 0;
        TaskSite(&stop);
        MoveToTarget(site, stop, kOffset);
      } else if (view.GetMoveProxy()->HasPendingWalk()) {
        // At the site already: a walk of the state before must not carry the builder off.
        StopRetry();
        view.GetMoveProxy()->Cancel();
        info.SetMoveState(false);
      }
      break;
    }
    default:
      break;
  }
}

void CharacterWalker::MoveToTarget(Node* target, float stopDistance, float randomOffset) {
  StopRetry();
  CharacterInfo* info = view.GetCharacterInfo();
  if (!target) {
    // The place is not in the scene (yet): the worker stands and starts the walk again later.
    Log::Warning(fmt::format("worker {0}: no place to walk to in state {1}, trying again", info->Index(),
                             EnumName(info->State())));
    info->SetMoveState(false);
    retryRoutine = CoDelegator::Coroutine(RetryWalk(info->State()));
    return;
  }
  walkTarget.Reset(target);
  walkStop = stopDistance;
  walkOffset = randomOffset;
  info->SetMoveState(true);
  view.GetMoveProxy()->SetTarget(target, stopDistance, true, randomOffset);
}

Routine CharacterWalker::RetryWalk(CharacterState state) {
  co_await WaitSeconds{kRetryWalkDelay};
  CharacterInfo* info = view.GetCharacterInfo();
  if (info && info->State() == state && view.InAction()) StartStateWalk();
}

void CharacterWalker::GetTarget() {
  walkFailures = 0;
  warnedGiveUp = false;
  CharacterInfo* info = view.GetCharacterInfo();
  if (!info) return;
  info->OnArrive();
  // A builder that walked to the site gets to work there.
  if (info->State() == CharacterState::Building) view.Presenter().Trigger("Work");
}

void CharacterWalker::WalkGivenUp() {
  CharacterInfo* info = view.GetCharacterInfo();
  if (!info || !view.InAction()) return;
  info->SetMoveState(false);
  Node* target = walkTarget.Get();
  if (target && ++walkFailures < kMaxWalkFailures) {
    // The same place again from a new point around it, after standing workers had a moment
    // to move on.
    retryRoutine = CoDelegator::Coroutine(RetryGivenUpWalk(info->State()));
    return;
  }
  walkFailures = 0;
  if (!warnedGiveUp)
    Log::Warning(fmt::format("worker {0}: cannot reach its place in state {1} after {2} tries, going idle",
                             info->Index(), EnumName(info->State()), kMaxWalkFailures));
  warnedGiveUp = true;
  view.ClearMaterialReserve();
  info->GiveUpWalk();
}

Routine CharacterWalker::RetryGivenUpWalk(CharacterState state) {
  co_await WaitSeconds{kRetryWalkDelay};
  CharacterInfo* info = view.GetCharacterInfo();
  if (!info || info->State() != state || !view.InAction()) co_return;
  if (Node* target = walkTarget.Get())
    MoveToTarget(target, walkStop, walkOffset);
  else
    WalkGivenUp();
}

Node* CharacterWalker::TaskSite(float* stop) const {
  WorkerSceneNodes* scene = view.Scene();
  TaskInfo* cur = view.GetCharacterInfo()->GetWorldInfo()->GetTaskMgr().CurTask();
  *stop = cur && cur->Name() == "Boat" ? kBoatStop : kSiteStop;
  return scene ? scene->CurTaskGO() : nullptr;
}

Node* CharacterWalker::WorkPlace(float* reach) const {
  const CharacterInfo* worker = view.GetCharacterInfo();
  if (!worker) return nullptr;
  const CharacterInfo& info = *worker;
  WorkerSceneNodes* scene = view.Scene();
  float stop = 0;
  Node* place = nullptr;
  switch (info.State()) {
    case CharacterState::Collecting:
      if (info.CollectState() == CollectType::Fish || info.IsGetFromWarehouse()) return nullptr;
      if (MaterialProxy* node = view.GetCollectMaterialProxy()) place = node->GetNode();
      stop = kCollectStop;
      break;
    case CharacterState::Building:
      place = TaskSite(&stop);
      break;
    case CharacterState::IslandFilling:
      place = scene ? scene->GetCurFillBrand() : nullptr;
      stop = kMarkerStop;
      break;
    case CharacterState::ToPut:
      if (!info.IsCollectForTask()) {
        place = scene ? scene->GetWarehouse(info.WarehouseCollectTargetType()) : nullptr;
        stop = kWarehouseStop;
      } else if (info.IsToForging()) {
        place = scene ? scene->GetForgingPoint() : nullptr;
        stop = kForgeStop;
      } else {
        place = TaskSite(&stop);
      }
      break;
    default:
      return nullptr;
  }
  // The walk ends within its margin of a point the offset away from the place.
  *reach = stop + MoveProxy::kStopMargin + kOffset;
  return place;
}

void CharacterWalker::OnMoveStateChanged() {
  view.Presenter().RefreshMoveAnim();
  if (navMeshCut) navMeshCut->SetEnabled(MayCarve());
}

bool CharacterWalker::MayCarve() const {
  const CharacterInfo& info = *view.GetCharacterInfo();
  if (info.IsMoving()) return false;
  // Where others arrive too (a node, the site, the marker, the forge) a standing worker's hole
  // would fence the place off for the next ones; they share the spot instead.
  switch (info.State()) {
    case CharacterState::Idle:
    case CharacterState::WaitMaterial:
      break;
    default:
      return false;
  }
  // Nor may a hole cover the end of a link, the only way across for everyone.
  NavGraph* graph = NavWorld::Instance().MainGraph();
  if (!graph) return true;
  const Vector3 at = view.ItemGO()->Position();
  for (const NavBakedLink& link : graph->Links())
    if (Vector3::FlatDistance(at, link.start) < kLinkClearance || Vector3::FlatDistance(at, link.end) < kLinkClearance)
      return false;
  return true;
}

}  // namespace islet
