#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/view/time/TimeIntervalProxy.h"

namespace islet {

class NavAgent;
class Node;

// Walks a character over the navigation mesh with the node's path-following agent: one
// destination at a time (a newer one replaces the older), a stopping distance, a speed that
// follows the "Speed" upgrade, and one callback per walk: the arrival, or the give-up when
// the agent gives up on the walk (no full path, or no headway), so that a character never
// waits forever for an arrival that cannot come and never takes a give-up for an arrival.
class MoveProxy : public ComponentBase<MoveProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "MoveProxy";
  // A walk ends this much farther from its destination than the caller's stopping distance.
  static constexpr float kStopMargin = 0.2f;

  // Finds the agent. Its acceleration, turn rate and slowdown are the template's; its speed
  // follows the pace (RefreshSpeed) and its end distance each walk's stopping distance.
  void Awake() override;
  // Reports the arrival of the pending walk, once.
  void Update() override;

  // Keeps the arrival and give-up callbacks, then RefreshSpeed. Without a give-up callback a
  // given-up walk ends silently.
  void SetData(std::function<void()> getTarget, std::function<void()> givenUp = nullptr);
  void RefreshSpeed();
  // Walks to the node's current position (mode 1) or to a position (mode -1), ending
  // `stopDistance` + 0.2 from it, at exactly `randomOffset` from it in a random direction.
  void SetTarget(const Node* target, float stopDistance, bool needRandom, float randomOffset);
  void SetTarget(const Vector3& target, float stopDistance, bool needRandom, float randomOffset);
  void SetMove(const Vector3& target, float stopDistance, int useTF, bool needRandom, float randomOffset);
  // The agent may move exactly when `stop` is false.
  void Stop(bool stop);
  // Turns the node to face `pos` over `duration`, replacing a running turn.
  void LookAtPos(const Vector3& pos, float duration);
  void OpenAgent(bool open);
  // Places the node (and its agent) at `pos` at once.
  void SetPos(const Vector3& pos);
  void Clear() {}
  void ClearData() {}
  // Ends the pending walk where the character stands: holds the agent, turns to the target
  // and runs the arrival callback.
  void Arrive();
  // Ends the pending walk where the character stands without arriving: holds the agent and
  // runs the give-up callback.
  void GiveUp();
  // Drops the pending walk where the character stands; no callback runs.
  void Cancel();

  bool IsManager = false;
  NavAgent* Agent() const { return ai; }
  bool HasPendingWalk() const { return isUseTF != 0; }
  const Vector3& EndPos() const { return endPos; }
  float GetDis() const { return getDis; }

 private:
  static constexpr float kStallTime = 2;
  static constexpr float kStallDistance = 0.3f;
  // The agent's speed from its waking until SetData sets the current pace.
  static constexpr float kStartSpeed = 3.5f;
  bool Stalled();

  NavAgent* ai = nullptr;
  int isUseTF = 0;
  float getDis = 0;
  Vector3 endPos;
  Vector3 lookAtPos;
  TimeIntervalProxy setTargetInterval{0.1f, false};
  TweenHandle rotateTW;
  std::function<void()> getTarget;
  std::function<void()> givenUp;
  float stallTimer = 0;
  Vector3 stallCheckPos;
};

}  // namespace islet
