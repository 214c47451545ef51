#pragma once
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/model/workers/CharacterState.h"

namespace islet {

class CharacterView;
class NavCut;
class Node;

// Walks one worker over the navigation mesh (its MoveProxy) for the state it is in: starts the
// state's walk, answers the arrival and give-up callbacks, tries a failed walk again, knows
// where each state works, and lets a standing worker carve its hole into the mesh only where
// nobody needs to pass. Part of the worker's view.
class CharacterWalker {
 public:
  // How far around its place a walk ends, and how near a collector stands to its node.
  static constexpr float kOffset = 0.3f;
  static constexpr float kCollectStop = 1;

  // Finds the navigation cut of the object.
  CharacterWalker(CharacterView& view, Node* go);
  ~CharacterWalker();
  CharacterWalker(const CharacterWalker&) = delete;
  CharacterWalker& operator=(const CharacterWalker&) = delete;

  // The walk the worker's state starts (to the birth point, the load's destination, the fill
  // marker, the building site).
  void StartStateWalk();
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
  // Walks and the navigation cut follow the moving flag.
  void OnMoveStateChanged();
  // Drops a walk waiting to be tried again.
  void StopRetry();

 private:
  // Starts the walk of `state` again after a short wait, unless the worker moved on.
  Routine RetryWalk(CharacterState state);
  // Walks to the given-up walk's place again after a short wait, unless the worker moved on.
  Routine RetryGivenUpWalk(CharacterState state);
  // The current task's site and the stopping distance there.
  Node* TaskSite(float* stop) const;
  // A standing worker carves its hole into the mesh only away from the places others walk to.
  bool MayCarve() const;

  CharacterView& view;
  NavCut* navMeshCut = nullptr;
  RoutineHandle retryRoutine;
  // The last walk, tried again after a give-up.
  Weak<Node> walkTarget;
  float walkStop = 0;
  float walkOffset = 0;
  int walkFailures = 0;
  bool warnedGiveUp = false;
};

}  // namespace islet
