/*
 * Presents one worker on its scene node and walks it. Each state of the CharacterInfo becomes an
 * animation trigger, a tool and a walk: RefreshState ends in StartStateWalk, which calls
 * MoveToTarget, and MoveProxy answers through GetTarget or WalkGivenUp, so that the info can
 * decide what comes next. Most bus handlers only pass a message on while the worker is in action.
 * For collecting, the view also chooses the source, a warehouse or a scene node, and holds the
 * chosen node in collectTargetProxy until it is used up, finished or given up.
 */
#include "game/workers/CharacterView.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Outline.h"
#include "game/effects/AnimCallBack.h"
#include "game/effects/PlayFxProxy.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/ObjectPool.h"
#include "game/bus/Send.h"
#include "game/production/ForgingView.h"
#include "game/production/TaskInfo.h"
#include "game/production/TaskMgr.h"
#include "game/production/WarehouseMgr.h"
#include "game/workers/CarryItemProxy.h"
#include "game/workers/CarryProxy.h"
#include "game/workers/CharacterClick.h"
#include "game/workers/CharacterInfo.h"
#include "game/workers/CharacterStateTests.h"
#include "game/workers/CollectMap.h"
#include "game/workers/GetObjectProxy.h"
#include "game/workers/MaterialProxy.h"
#include "game/workers/MoveProxy.h"
#include "game/workers/TraverserLink.h"
#include "game/workers/WorkerPace.h"
#include "game/workers/WorkerScene.h"
#include "game/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kStartDelay = 0.2f;
constexpr float kSpeedBlendTime = 0.25f;
constexpr float kHammerTurnTime = 0.3f;
constexpr float kRetryWalkDelay = 0.5f;
// Random offset around the target of a walk. WorkPlace adds it to its reach, so walks and reach
// have to keep using the same value.
constexpr float kOffset = 0.3f;
// The stop distances say how near a walk must come to its target. StartStateWalk and WorkPlace
// share them; if the two disagreed, a worker that has arrived could count as being away from its
// place.
constexpr float kCollectStop = 1;
constexpr float kFishStop = 15;
constexpr float kFetchStop = 1;
constexpr float kWarehouseStop = 1.5f;
constexpr float kSiteStop = 1.5f;
constexpr float kBoatStop = 4;
constexpr float kMarkerStop = 1;
constexpr float kForgeStop = 1;
// A standing worker this near a link's end leaves the way open.
constexpr float kLinkClearance = 1.5f;
// Give-ups in a row before the worker gives up on the place.
constexpr int kMaxWalkFailures = 3;

// RefreshCollectState uses this to keep food out of warehouse fetches.
bool IsFood(CollectType type) {
  return type == CollectType::FoodTree || type == CollectType::Fish || type == CollectType::Farm;
}
}  // namespace

// The node must not be null. Components fetched with GetComponent may be missing and are tested
// before use; those from GetOrAddComponent are used without a test.
CharacterView::CharacterView(Node* go) : itemGO(go) {
  navMeshCut = go->GetComponent<NavCut>();
  getObject = go->GetComponent<GetObjectProxy>();
  anim = go->GetComponentInChildren<Animator>(true);
  capCol = go->GetComponent<CapsuleCollider>();
  outLine = go->GetComponentInChildren<Outline>(true);
  moveProxy = go->GetOrAddComponent<MoveProxy>();
  carryProxy = go->GetOrAddComponent<CarryProxy>();
  test = go->GetOrAddComponent<CharacterStateTests>();
  if (getObject) {
    toolRoot.Reset(getObject->Trans1());
    shadowGO.Reset(getObject->Trans4());
  }
  if (anim) anim->GetNode()->GetOrAddComponent<AnimCallBack>();
  go->GetOrAddComponent<CharacterClick>();
  go->GetOrAddComponent<TraverserLink>();
  ShowTool(ToolType::None);
}

// Both routines resume on this object after a delay and the bus holds a pointer to it, so all of
// them must be stopped before it goes.
CharacterView::~CharacterView() {
  ClearMsg();
  StopRoutine(startPosRoutine);
  StopRoutine(retryRoutine);
  moveAnimTW.Kill();
}

// Null when the worker is unbound, has no world, or the world has no scene installed. Callers
// treat that like a place that is missing.
WorkerScene* CharacterView::Scene() const {
  WorldInfo* world = characterInfo ? characterInfo->GetWorldInfo() : nullptr;
  return world ? world->GetWorkerScene() : nullptr;
}

void CharacterView::SetData(CharacterInfo* info) {
  characterInfo = info;
  info->SetCharacterView(this);
  RefreshRunAnimSpeed();
  // Hidden until SetStartPos has put the worker in its place, so it does not show up where the
  // pool left it.
  if (Node* go = itemGO.Get()) go->SetActive(false);
  moveProxy->SetData([this] { GetTarget(); }, [this] { WalkGivenUp(); });
  startPosRoutine = CoDelegator::Coroutine(SetStartPos());
  // Registered last, when the info and the walk callbacks that the handlers lead to are in place.
  InitMsg();
}

Routine CharacterView::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  // The view may have been unbound or the node destroyed during the wait, so both are checked
  // again.
  Node* go = itemGO.Get();
  if (!go || !characterInfo) co_return;
  if (characterInfo->ActiveState() == CharacterActiveState::InAction) {
    WorkerScene* scene = Scene();
    // Only a worker in action starts at its birth point; one waiting for rescue is put at the
    // rescue point by RefreshActiveState.
    if (Node* birth = scene ? scene->GetBirthAroundPos(characterInfo->Index()) : nullptr) {
      moveProxy->SetPos(birth->Position());
      go->SetRotation(birth->Rotation());
    }
    RefreshMoveAnim();
  }
  go->SetActive(true);
  RefreshActiveState();
}

// The two cases mirror each other: collider, outline and shadow are set in both, so a worker that
// changes from one to the other keeps nothing of the former look. Something new switched on in one
// case needs its counterpart in the other.
void CharacterView::RefreshActiveState() {
  if (!characterInfo) return;
  switch (characterInfo->ActiveState()) {
    case CharacterActiveState::InAction:
      // Upgrades bought or a boost begun while it lay apply from the first step.
      moveProxy->RefreshSpeed();
      RefreshRunAnimSpeed();
      if (capCol) capCol->SetEnabled(false);
      if (outLine) outLine->SetEnabled(false);
      Trigger("Move");
      if (Node* shadow = shadowGO.Get()) shadow->SetActive(true);
      break;
    case CharacterActiveState::WaitRescued: {
      WorkerScene* scene = Scene();
      if (Node* point = scene ? scene->GetRescuePoint() : nullptr) moveProxy->SetPos(point->Position());
      if (anim) anim->Play("coma", 0, 0);
      moveProxy->Stop(true);
      if (capCol) capCol->SetEnabled(true);
      if (outLine) outLine->SetEnabled(true);
      if (Node* shadow = shadowGO.Get()) shadow->SetActive(false);
      break;
    }
    default:
      break;
  }
}

// ---- bus

const Send::Listener<CharacterView> CharacterView::kListeners[] = {
    {SendType::OnceFell, &CharacterView::OnOnceFell},
    {SendType::StartMaking, &CharacterView::OnStartMaking},
    {SendType::TaskComplete, &CharacterView::OnTaskComplete},
    {SendType::BoostComplete, &CharacterView::OnBoostComplete},
    {SendType::CurTaskChange, &CharacterView::OnCurTaskChange},
    {SendType::FillIslandOver, &CharacterView::OnFillIslandOver},
    {SendType::ToIslandFilling, &CharacterView::OnToIslandFilling},
    {SendType::StartFillIsland, &CharacterView::OnStartFillIsland},
    {SendType::CharacterToActive, &CharacterView::OnCharacterToActive},
    {SendType::CollectForWarehouse, &CharacterView::OnCollectForWarehouse},
    {SendType::RefreshCharacterSpeed, &CharacterView::OnRefreshCharacterSpeed},
};

void CharacterView::InitMsg() {
  // The flag pairs registering with unregistering, so the destructor can call ClearMsg again after
  // ClearData already has.
  if (msgRegistered) return;
  msgRegistered = true;
  Send::RegisterAll(this, kListeners);
}

void CharacterView::ClearMsg() {
  if (!msgRegistered) return;
  msgRegistered = false;
  Send::UnregisterAll(this, kListeners);
}

void CharacterView::ClearData() {
  ClearMsg();
  StopRoutine(startPosRoutine);
  StopRoutine(retryRoutine);
  // The info is detached only while it still points here; if another view has been bound to it
  // since, that binding stays.
  if (characterInfo && characterInfo->ItemView() == this) characterInfo->SetCharacterView(nullptr);
  characterInfo = nullptr;
}

// Also serves as the null check: after a true result the callers use characterInfo without testing
// it.
bool CharacterView::InAction() const {
  return characterInfo && characterInfo->ActiveState() == CharacterActiveState::InAction;
}

void CharacterView::OnOnceFell(const Objs& objs) {
  auto* model = ReadObj<Node*>(objs, 0);
  // The message names the model that struck, so a view compares it with its own animator's node
  // and ignores the blows of other workers.
  if (!model || !anim || *model != anim->GetNode()) return;
  MaterialProxy* target = collectTargetProxy.Get();
  if (!target) return;
  PlayFxProxy::Instance().PlayFx("CollectionFX", target->GetNode()->Position() + Vector3::Up(), Vector3::Zero(), 1);
  // Whatever is struck gets the effect, but only a tree shakes.
  if (characterInfo->CollectState() == CollectType::WoodTree) target->Shake();
}

void CharacterView::OnStartMaking(const Objs&) {
  if (InAction()) characterInfo->OnStartMaking();
}

void CharacterView::OnTaskComplete(const Objs&) {
  if (InAction()) characterInfo->OnTaskComplete();
}

void CharacterView::OnBoostComplete(const Objs&) {
  if (!InAction()) return;
  // The load exists twice, as numbers in the info and as items in CarryProxy; both are dropped so
  // that they agree.
  characterInfo->BoostComplete();
  ClearAllCarry();
}

void CharacterView::OnCurTaskChange(const Objs& objs) {
  if (!InAction()) return;
  auto* task = ReadObj<TaskInfo*>(objs, 0);
  // A payload without a readable task is still passed on, as null, meaning that there is no
  // current task.
  characterInfo->OnCurTaskChange(task ? *task : nullptr);
}

void CharacterView::OnFillIslandOver(const Objs&) {
  if (InAction()) characterInfo->SwitchState(CharacterState::Idle);
}

void CharacterView::OnToIslandFilling(const Objs&) {
  if (InAction()) characterInfo->OnToIslandFilling();
}

void CharacterView::OnStartFillIsland(const Objs&) {
  if (InAction()) characterInfo->SwitchState(CharacterState::IslandFilling);
}

// Cannot ask for InAction like the other handlers, because the tapped worker is still waiting to
// be rescued.
void CharacterView::OnCharacterToActive(const Objs& objs) {
  auto* tapped = ReadObj<Node*>(objs, 0);
  if (tapped && characterInfo && *tapped == itemGO.Get()) characterInfo->SwitchActiveState(CharacterActiveState::InAction);
}

void CharacterView::OnCollectForWarehouse(const Objs&) {
  if (InAction()) characterInfo->CheckWarehouse();
}

void CharacterView::OnRefreshCharacterSpeed(const Objs&) {
  // A worker waiting to be rescued takes the pace up when it is rescued.
  if (!InAction()) return;
  moveProxy->RefreshSpeed();
  RefreshRunAnimSpeed();
}

// ---- presenting the state and its walk

void CharacterView::Trigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

// The tools are children of the tool root, tagged with the names of the enum. A child is shown
// when its tag matches and hidden otherwise, so picking a tool also puts the former one away.
void CharacterView::ShowTool(ToolType tool) {
  toolTag = EnumName(tool);
  Node* root = toolRoot.Get();
  if (!root) return;
  for (auto& child : root->Children()) child->SetActive(child->Tag() == toolTag);
}

// The trigger and tool come first and the walk last, because StartStateWalk can switch the state
// again and so enter this method a second time. Anything placed after it could act on a state that
// is already over.
void CharacterView::RefreshState() {
  if (!InAction()) return;
  CharacterState state = characterInfo->State();
  test->State = state;
  switch (state) {
    case CharacterState::Idle:
    case CharacterState::ToPut:
      ShowTool(ToolType::None);
      Trigger("Move");
      break;
    case CharacterState::ToCollect:
      Trigger("Move");
      ShowTool(ToolType::None);
      break;
    case CharacterState::Collecting:
      SetCollecting();
      break;
    case CharacterState::WaitMaterial:
      Trigger("Move");
      break;
    case CharacterState::Building:
      Trigger("Work");
      break;
    case CharacterState::IslandFilling:
      Trigger("FillIsland");
      ShowTool(ToolType::Shovel);
      break;
    case CharacterState::ToForging: {
      Trigger("Forging");
      ShowTool(ToolType::Hammer);
      WorkerScene* scene = Scene();
      if (ForgingView* forge = scene ? scene->GetForging() : nullptr)
        moveProxy->LookAtPos(forge->GetHammerPos(itemGO->Position()), kHammerTurnTime);
      break;
    }
    // States without a case, such as ToWarehouse and ToFillIsland, keep the animation and tool
    // they find.
    default:
      break;
  }
  StartStateWalk();
}

// Starts the walk that belongs to the state. ToCollect and ToWarehouse have no case, because
// GetMaterialFromWorld and GetMaterialFromWarehouse start those walks themselves before the state
// is switched.
void CharacterView::StartStateWalk() {
  WorkerScene* scene = Scene();
  CharacterInfo& info = *characterInfo;
  switch (info.State()) {
    case CharacterState::Idle:
      // An idle worker goes right up to its own point, hence the tiny stop distance and no random
      // offset.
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
      // Runs only while no warehouse is found: the first carried material that has one becomes the
      // new destination. A load planned for None that holds just 2 Copper goes to the Copper
      // warehouse if the scene has one.
      for (MaterialType m : CollectMap::AllMaterial) {
        if (warehouse || !scene) break;
        if (info.Backpack().GetMaterialCount(m) <= 0) continue;
        if ((warehouse = scene->GetWarehouse(m))) info.SetWarehouseCollectTargetType(m);
      }
      if (!warehouse) {
        // The load is emptied before the switch, so the worker enters Idle with nothing to
        // deliver. The switch sets off the Idle walk from within, so nothing may follow it here.
        info.Backpack().ClearAllMaterial();
        ClearAllCarry();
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
      // Compared with the full reach, not the bare stop distance; otherwise a worker whose walk
      // ended at the outer edge would be sent off again.
      Node* site = WorkPlace(&reach);
          if (site && Vector3::FlatDistance(site->Position(), itemGO->Position()) > reach) {
        float stop = 0;
        // Asked again for the plain stop distance, since reach already includes margin and offset.
        TaskSite(&stop);
        MoveToTarget(site, stop, kOffset);
      } else if (moveProxy->HasPendingWalk()) {
        // At the site already: a walk of the state before must not carry the builder off.
        StopRoutine(retryRoutine);
        moveProxy->Cancel();
        characterInfo->SetMoveState(false);
      }
      break;
    }
    default:
      break;
  }
}

void CharacterView::MoveToTarget(Node* target, float stopDistance, float randomOffset) {
  // At most one retry may be pending; a new walk replaces it.
  StopRoutine(retryRoutine);
  if (!target) {
    // The place is not in the scene (yet): the worker stands and starts the walk again later.
    Log::Warning(fmt::format("worker {0}: no place to walk to in state {1}, trying again", characterInfo->Index(),
                             EnumName(characterInfo->State())));
    characterInfo->SetMoveState(false);
    retryRoutine = CoDelegator::Coroutine(RetryWalk(characterInfo->State()));
    return;
  }
  // Remembered so that RetryGivenUpWalk can repeat this very walk.
  walkTarget.Reset(target);
  walkStop = stopDistance;
  walkOffset = randomOffset;
  // Set before the walk begins, so that even an arrival reported from inside SetTarget would not
  // be overwritten.
  characterInfo->SetMoveState(true);
  moveProxy->SetTarget(target, stopDistance, true, randomOffset);
}

Routine CharacterView::RetryWalk(CharacterState state) {
  co_await WaitSeconds{kRetryWalkDelay};
  // A worker that has changed state meanwhile has other plans, so the old walk is not started
  // again.
  if (characterInfo && characterInfo->State() == state && InAction()) StartStateWalk();
}

void CharacterView::GetTarget() {
  // An arrival ends the row of failures and lets the next give-up be logged again.
  walkFailures = 0;
  warnedGiveUp = false;
  if (!characterInfo) return;
  // OnArrive may switch the state, so the test below reads it afresh.
  characterInfo->OnArrive();
  // A builder that walked to the site gets to work there.
  if (characterInfo->State() == CharacterState::Building) Trigger("Work");
}

void CharacterView::WalkGivenUp() {
  if (!characterInfo || !InAction()) return;
  characterInfo->SetMoveState(false);
  Node* target = walkTarget.Get();
  // With a limit of 3, the first and second failure try the same place again and the third goes on
  // to give up. A target that no longer exists gives up at once.
  if (target && ++walkFailures < kMaxWalkFailures) {
    // The same place again from a new point around it, after standing workers had a moment
    // to move on.
    retryRoutine = CoDelegator::Coroutine(RetryGivenUpWalk(characterInfo->State()));
    return;
  }
  // The count starts over, so the next place gets its full number of tries, while warnedGiveUp
  // stays set until an arrival and keeps a stuck worker from filling the log.
  walkFailures = 0;
  if (!warnedGiveUp)
    Log::Warning(fmt::format("worker {0}: cannot reach its place in state {1} after {2} tries, going idle",
                             characterInfo->Index(), EnumName(characterInfo->State()), kMaxWalkFailures));
  warnedGiveUp = true;
  // The node's reservation is returned while collectTargetProxy still leads to it.
  ClearMaterialReserve();
  characterInfo->GiveUpWalk();
}

Routine CharacterView::RetryGivenUpWalk(CharacterState state) {
  co_await WaitSeconds{kRetryWalkDelay};
  if (!characterInfo || characterInfo->State() != state || !InAction()) co_return;
  // The target may have vanished during the wait; WalkGivenUp then finds it null, skips further
  // tries and sends the worker idle.
  if (Node* target = walkTarget.Get())
    MoveToTarget(target, walkStop, walkOffset);
  else
    WalkGivenUp();
}

// Writes the stop distance even when it returns null: 4 for the task named "Boat", 1.5 for any
// other or none. The info must be bound and have a world.
Node* CharacterView::TaskSite(float* stop) const {
  WorkerScene* scene = Scene();
  TaskInfo* cur = characterInfo->GetWorldInfo()->GetTaskMgr().CurTask();
  *stop = cur && cur->Name() == "Boat" ? kBoatStop : kSiteStop;
  return scene ? scene->CurTaskGO() : nullptr;
}

// Tells where the present state is carried out and how far from there the worker may stand. For a
// warehouse load the reach is 1.5 + 0.3 plus the walk's margin. The early null returns leave the
// reach unwritten, so callers set it beforehand.
Node* CharacterView::WorkPlace(float* reach) const {
  if (!characterInfo) return nullptr;
  const CharacterInfo& info = *characterInfo;
  WorkerScene* scene = Scene();
  float stop = 0;
  Node* place = nullptr;
  switch (info.State()) {
    case CharacterState::Collecting:
      // Neither of these has a resource node as its place of work.
      if (info.CollectState() == CollectType::Fish || info.IsGetFromWarehouse()) return nullptr;
      if (MaterialProxy* node = collectTargetProxy.Get()) place = node->GetNode();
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

void CharacterView::OnMoveStateChanged() {
  RefreshMoveAnim();
  // The worker cuts a hole in the navigation mesh only while it stands somewhere that MayCarve
  // allows.
  if (navMeshCut) navMeshCut->SetEnabled(MayCarve());
}

bool CharacterView::MayCarve() const {
  if (characterInfo->IsMoving()) return false;
  // Where others arrive too (a node, the site, the marker, the forge) a standing worker's hole
  // would fence the place off for the next ones; they share the spot instead.
  switch (characterInfo->State()) {
    case CharacterState::Idle:
    case CharacterState::WaitMaterial:
      break;
    default:
      return false;
  }
  // Nor may a hole cover the end of a link, the only way across for everyone.
  NavGraph* graph = NavWorld::Instance().MainGraph();
  if (!graph) return true;
  const Vector3 at = itemGO->Position();
  // Both ends count, and the comparison is strict: at 1.2 from an end the worker does not carve,
  // at exactly 1.5 it may.
  for (const NavBakedLink& link : graph->Links())
    if (Vector3::FlatDistance(at, link.start) < kLinkClearance || Vector3::FlatDistance(at, link.end) < kLinkClearance)
      return false;
  return true;
}

void CharacterView::RefreshMoveAnim() {
  // The former blend is ended first, or two tweens would write "Speed" at once. The new one starts
  // from the current value, so turning round in mid-blend causes no jump.
  moveAnimTW.Kill();
  if (anim) {
    Animator* a = anim;
    moveAnimTW = TweenValue<float>([a] { return a->GetFloat("Speed"); }, [a](const float& v) { a->SetFloat("Speed", v); },
                                   characterInfo && characterInfo->IsMoving() ? 1.0f : 0.0f, kSpeedBlendTime);
    moveAnimTW.SetTarget(a);
  }
  RefreshRunAnimSpeed();
}

void CharacterView::RefreshRunAnimSpeed() {
  if (!anim || !characterInfo) return;
  // The animator's speed applies to whatever it plays, so the running pace is set only while
  // moving and standing work plays at 1.
  if (!characterInfo->IsMoving()) {
    anim->SetSpeed(1);
    return;
  }
  anim->SetSpeed(WorkerPace::Current().RunAnim());
}

void CharacterView::SetCollecting() {
  switch (characterInfo->CollectState()) {
    case CollectType::WoodTree:
      collectAnim = "Fell";
      ShowTool(ToolType::Axe);
      break;
    case CollectType::Mineral:
      collectAnim = "Fell";
      ShowTool(ToolType::Pickaxe);
      break;
    case CollectType::Fish:
      collectAnim = "Fish";
      ShowTool(ToolType::FishingRod);
      break;
    // Forging and the default case choose no tool, so the one set last stays.
    case CollectType::Forging:
      collectAnim = "Forging";
      break;
    default:
      collectAnim = "Collect";
      break;
  }
  Trigger(collectAnim.c_str());
}

void CharacterView::m_Update() {
  // Refreshed each frame because RefreshState returns early for a worker that is not in action.
  if (characterInfo) test->State = characterInfo->State();
}

// ---- carried items

void CharacterView::Collect() {
  // The item is made first, because GetMaterialName may need the target's name and the target can
  // be let go below.
  GetMaterial(CollectMap::CollectTypeToMaterialType(characterInfo->CollectState()));
  MaterialProxy* target = collectTargetProxy.Get();
  if (!target) return;
  target->BeCollect(characterInfo);
  // A node with nothing left to give is released at once.
  if (!target->IsCanCollect()) collectTargetProxy.Reset();
}

void CharacterView::GetMaterial(MaterialType type) {
  std::string name = GetMaterialName(type);
  if (name.empty()) return;
  Node* node = ObjectPool::Instance().Get("Material", name, nullptr, true);
  if (!node) return;
  CarryItemProxy* item = node->GetOrAddComponent<CarryItemProxy>();
  // An item that already carries a type keeps it; only an untyped one is given the type asked for.
  if (item->MaterialType == MaterialType::None) item->MaterialType = type;
  item->Show();
  carryProxy->CarryItem(item);
}

// Food has several looks, so the collect kind decides: a farm node with "Carrot" in its name gives
// "Carrot", any other farm, or one already released, "Cabbage". Other materials go by their enum
// name, and an empty result makes GetMaterial show nothing.
std::string CharacterView::GetMaterialName(MaterialType type) const {
  if (type != MaterialType::Food) return type == MaterialType::None ? std::string() : EnumName(type);
  switch (characterInfo->CollectState()) {
    case CollectType::FoodTree:
      return "Coconut";
    case CollectType::Fish:
      return "Fish";
    case CollectType::Farm: {
      MaterialProxy* target = collectTargetProxy.Get();
      bool carrot = target && target->GetNode()->Name().find("Carrot") != std::string::npos;
      return carrot ? "Carrot" : "Cabbage";
    }
    default:
      return {};
  }
}

void CharacterView::ClearAllCarry() { carryProxy->ClearAllCarry(); }

void CharacterView::ThrowCopperToForge() {
  WorkerScene* scene = Scene();
  ForgingView* forge = scene ? scene->GetForging() : nullptr;
  Node* point = forge ? forge->GetThrowPoint() : nullptr;
  // Without a forge or throw point the items are cleared, so they do not stay in the worker's
  // hands.
  if (point)
    carryProxy->ThrowAllCarry(point, MaterialType::Copper);
  else
    ClearAllCarry();
}

// Only forgets the node; unlike ClearMaterialReserve it returns no reservation.
void CharacterView::CollectOver() { collectTargetProxy.Reset(); }

// ---- choosing the source

void CharacterView::RefreshCollectState() {
  CharacterInfo& info = *characterInfo;
  MaterialType material = CollectMap::CollectTypeToMaterialType(info.CollectState());
  WorkerScene* scene = Scene();
  // Prefers the warehouse for a worker with a task, except for food, and otherwise collects from
  // the world.
  if (!IsFood(info.CollectState()) && info.Task() && scene) {
    WarehouseMgr& wh = info.GetWorldInfo()->GetWarehouseMgr();
    // Only unreserved stock counts: 5 units with 5 reserved leave nothing to fetch, 5 with 3
    // reserved leave 2.
    Node* warehouse = wh.GetMaterialCount(material) - wh.GetReserveCount(material) >= 1 ? scene->GetWarehouse(material)
                                                                                         : nullptr;
    // This call makes the reservation, so it comes only once there is a warehouse to walk to; a
    // plan of 0 units falls through to the world.
    if (warehouse && info.SetGetFromWarehouseCount() > 0) {
      GetMaterialFromWarehouse(material);
      info.SetGetMaterialIsFromWarehouse(true);
      info.SwitchState(CharacterState::ToWarehouse);
      return;
    }
  }
  GetMaterialFromWorld();
}

void CharacterView::GetMaterialFromWarehouse(MaterialType type) {
  WorkerScene* scene = Scene();
  MoveToTarget(scene ? scene->GetWarehouse(type) : nullptr, kFetchStop, kOffset);
}

// Does nothing when no node is held, so it can be called again at will. The reservation is
// returned before the pointer is dropped, since afterwards the view could no longer find the node.
void CharacterView::ClearMaterialReserve() {
  MaterialProxy* target = collectTargetProxy.Get();
  if (!target) return;
  target->ClearCharacterReserve(characterInfo);
  characterInfo->ClearCollectCount();
  collectTargetProxy.Reset();
}

void CharacterView::GetMaterialFromWorld() {
  CharacterInfo& info = *characterInfo;
  // The old node is released before a new one overwrites collectTargetProxy, which would leave its
  // units reserved.
  ClearMaterialReserve();
  // Steel has no source to walk to; the worker enters the steel cycle instead.
  if (info.CollectState() == CollectType::Forging) {
    info.SetToForging(true);
    return;
  }
  WorkerScene* scene = Scene();
  Node* target = nullptr;
  if (info.CollectState() == CollectType::Fish) {
    target = scene ? scene->GetFishingPoint() : nullptr;
  } else if (MaterialProxy* node = scene ? scene->GetMaterial(info.CollectState(), itemGO->Position()) : nullptr) {
    // Stored before SetPrepareCollectCount, which plans and reserves the units at this node.
    collectTargetProxy.Reset(node);
    target = node->GetNode();
  }
  if (!target) {
    // With no source free, a worker delivers what it already carries, and only an empty one goes
    // idle.
    info.SwitchState(info.Backpack().HasMaterial() ? CharacterState::ToPut : CharacterState::Idle);
    return;
  }
  if (info.SetPrepareCollectCount() <= 0) {
    // Nothing to take there after all: plan again from a waiting state, do not walk.
    ClearMaterialReserve();
    if (info.Backpack().HasMaterial())
      info.SwitchState(CharacterState::ToPut);
    else
      info.SwitchState(info.Task() ? CharacterState::WaitMaterial : CharacterState::Idle);
    return;
  }
  MoveToTarget(target, info.CollectState() == CollectType::Fish ? kFishStop : kCollectStop, kOffset);
  SetGetMaterialFromWorldInfo();
}

void CharacterView::SetGetMaterialFromWorldInfo() {
  // Cleared before the switch, so that whatever the new state sets off already sees a collection
  // and not a fetch.
  characterInfo->SetGetMaterialIsFromWarehouse(false);
  characterInfo->SwitchState(CharacterState::ToCollect);
}

}  // namespace islet
