#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/bus/Objs.h"
#include "game/bus/Send.h"
#include "game/workers/CharacterState.h"
#include "game/workers/WorkerEnums.h"

namespace islet {

class Animator;
class CapsuleCollider;
class CarryProxy;
class CharacterInfo;
class CharacterStateTests;
class GetObjectProxy;
class MaterialProxy;
class MoveProxy;
class NavCut;
class Node;
class Outline;
class WorkerScene;

// Binds one worker to its scene object: it presents the worker's state with animations and
// tools, walks it over the navigation mesh (MoveProxy), stacks the carried items on its back
// (CarryProxy), answers the bus on the worker's behalf and takes the decisions that need the
// scene: which source a plan uses (warehouse or nature), which node is nearest, where a walk
// goes. Created by the world view for every worker on the island; a plain object that does
// not own its scene object.
class CharacterView {
 public:
  // Finds the template's parts; adds the walking, carrying and inspection behaviours when the
  // template lacks them.
  explicit CharacterView(Node* itemGO);
  virtual ~CharacterView();
  CharacterView(const CharacterView&) = delete;
  CharacterView& operator=(const CharacterView&) = delete;

  // Binds the worker: hides the object, registers the arrival callback and the bus handlers,
  // and 0.2 s later places and shows it (SetStartPos).
  virtual void SetData(CharacterInfo* info);
  // Presents the active state: a working worker stands up; one waiting to be rescued lies in
  // a coma at the rescue point and can be tapped.
  virtual void RefreshActiveState();
  virtual Routine SetStartPos();
  void InitMsg();
  void ClearMsg();
  // Unbinds: the handlers go, the worker forgets this view. The world view calls it before the
  // worker's scene goes away.
  void ClearData();

  // Presents the worker's state and starts the state's walk; only for a working worker.
  void RefreshState();
  // Shows exactly the tool model tagged with the tool's name (None hides all).
  void ShowTool(ToolType tool);
  // Starts a walk to `target` (null: logged, and the worker plans again).
  void MoveToTarget(Node* target, float stopDistance, float randomOffset);
  // The arrival callback: runs once per walk that reached its place.
  void GetTarget();
  // The give-up callback: the walk ended short of its place. The walk is tried again (a new
  // point around the place, a new route once standing workers moved on); after a few failures
  // in a row the worker warns once, returns its reservations and goes Idle.
  void WalkGivenUp();
  // Where the current state works (the node collected at, the site built or delivered to, the
  // fill marker, the warehouse or forge a load goes to) and, in `reach`, how near the worker
  // stands to it once there. Null for a state without such a place, and for fishing, which
  // keeps its own distance from the water.
  Node* WorkPlace(float* reach) const;
  // One carried unit: an item on the back, and one unit taken from the node target.
  void Collect();
  void GetMaterial(MaterialType type);
  std::string GetMaterialName(MaterialType type) const;
  void SetCollecting();
  void RefreshMoveAnim();
  void RefreshRunAnimSpeed();
  void CollectOver();
  MaterialProxy* GetCollectMaterialProxy() const { return collectTargetProxy.Get(); }
  void m_Update();

  // Chooses the source of the worker's collect kind: spare warehouse stock for the task, else
  // nature.
  void RefreshCollectState();
  // Walks to the kind's warehouse.
  void GetMaterialFromWarehouse(MaterialType type);
  // The nearest offered node, the fishing water or the forge.
  void GetMaterialFromWorld();
  void SetGetMaterialFromWorldInfo();
  // Returns the node target's reservation and forgets the target.
  void ClearMaterialReserve();
  // The carried items back to the pool.
  void ClearAllCarry();
  // Throws the carried copper items into the forge; other items stay on the back.
  void ThrowCopperToForge();
  // Walks and the navigation cut follow the moving flag.
  void OnMoveStateChanged();
  // A standing worker carves its hole into the mesh only away from the places others walk to.
  bool MayCarve() const;

  Node* ItemGO() const { return itemGO.Get(); }
  CharacterInfo* GetCharacterInfo() const { return characterInfo; }
  MoveProxy* GetMoveProxy() const { return moveProxy; }
  CarryProxy* GetCarryProxy() const { return carryProxy; }
  Animator* Anim() const { return anim; }
  const std::string& ToolTag() const { return toolTag; }
  const std::string& CollectAnim() const { return collectAnim; }

 private:
  WorkerScene* Scene() const;
  void Trigger(const char* name);
  void StartStateWalk();
  // Starts the walk of `state` again after a short wait, unless the worker moved on.
  Routine RetryWalk(CharacterState state);
  // Walks to the given-up walk's place again after a short wait, unless the worker moved on.
  Routine RetryGivenUpWalk(CharacterState state);
  // The current task's site and the stopping distance there.
  Node* TaskSite(float* stop) const;

  void OnOnceFell(const Objs& objs);
  void OnStartMaking(const Objs& objs);
  void OnTaskComplete(const Objs& objs);
  void OnBoostComplete(const Objs& objs);
  void OnCurTaskChange(const Objs& objs);
  void OnFillIslandOver(const Objs& objs);
  void OnToIslandFilling(const Objs& objs);
  void OnStartFillIsland(const Objs& objs);
  void OnCharacterToActive(const Objs& objs);
  void OnCollectForWarehouse(const Objs& objs);
  void OnRefreshCharacterSpeed(const Objs& objs);
  bool InAction() const;

  Weak<Node> itemGO;
  CharacterInfo* characterInfo = nullptr;
  GetObjectProxy* getObject = nullptr;
  Animator* anim = nullptr;
  Weak<Node> toolRoot;
  MoveProxy* moveProxy = nullptr;
  CarryProxy* carryProxy = nullptr;
  CapsuleCollider* capCol = nullptr;
  NavCut* navMeshCut = nullptr;
  Outline* outLine = nullptr;
  Weak<Node> shadowGO;
  Weak<MaterialProxy> collectTargetProxy;
  CharacterStateTests* test = nullptr;
  std::string collectAnim;
  std::string toolTag;
  TweenHandle moveAnimTW;
  RoutineHandle startPosRoutine;
  RoutineHandle retryRoutine;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<CharacterView> kListeners[];
  bool msgRegistered = false;
  // The last walk, tried again after a give-up.
  Weak<Node> walkTarget;
  float walkStop = 0;
  float walkOffset = 0;
  int walkFailures = 0;
  bool warnedGiveUp = false;
};

}  // namespace islet
