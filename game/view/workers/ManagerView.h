#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"

namespace islet {

class ADRewardInfo;
class Animator;
class CharacterClick;
class MoveProxy;
class Node;
class RewardPoints;

// The view of the manager offered by the Manager ad (the offer and its boost are the ad
// offers' rules; this shows the character): it waits with its aura at the world's manager
// point while the offer is shown; once hired it does no work, it only wanders between the
// wander points and talks, and while its offer is in use every worker walks, animates and
// crosses links faster. Created once per world by the world view, which owns it, drives its
// frame and answers where its points are; it does not own its scene object.
class ManagerView {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kFirstWanderTime = 3;
  static constexpr float kMinWanderTime = 3;
  static constexpr float kMaxWanderTime = 6;
  static constexpr float kTalkDelay = 0.5f;
  // Larger than any pause: no talk before the first wander after a hire.
  static constexpr float kNoTalkTime = 999;
  static constexpr float kWanderStopDistance = 0.3f;
  static constexpr float kWanderOffset = 0.1f;

  // Binds the walker (at the manager's fixed speed), the tap receiver and the Manager offer
  // (null, logged, when the offers are not set up: the manager then never counts as in use).
  // `points` outlives the view.
  ManagerView(Node* itemGO, const RewardPoints& points);
  virtual ~ManagerView();
  ManagerView(const ManagerView&) = delete;
  ManagerView& operator=(const ManagerView&) = delete;

  // A new showing: hidden, standing, agent held; 0.1 s later it waits at the manager point.
  void SetData();
  // Placed at the manager point facing (0, -180, 0), shown with its aura.
  virtual Routine SetStartPos();
  void ClearData();
  // The advertisement was watched: aura off, "Hire", the workers recompute their speed.
  void Hire();
  // Wanders and talks while its offer is in use; nothing while it walks.
  void m_Update();
  // Walks to a random wander point; nothing without one.
  void MoveRandom();
  void MoveToTarget(Node* target, float stopDistance, float randomOffset);
  // The arrival callback of the walker.
  void GetTarget();
  void SetMoveState(bool moving);
  void RefreshAnim();
  // A tap: opens the ads window for the offer, only over the main window while it is shown.
  void OnClickEvent();
  // Hidden; the workers recompute their speed (the offer has ended).
  void Recycle();

  // The Manager offer's reward is running.
  bool IsInUse() const;
  Node* ItemGO() const { return itemGO.Get(); }
  bool IsMove() const { return isMove; }
  float RandomTime() const { return randomTime; }

 private:
  void Trigger(const char* name);

  Weak<Node> itemGO;
  const RewardPoints& points;
  float curTime = 0;
  float randomTime = kFirstWanderTime;
  float animTalkTime = kTalkDelay;
  bool isMove = false;
  bool animIsTalk = false;
  CharacterClick* clickProxy = nullptr;
  ADRewardInfo* rewardInfo = nullptr;
  Animator* anim = nullptr;
  MoveProxy* moveProxy = nullptr;
  Weak<Node> lightEffect;
  RoutineHandle startPosRoutine;
};

}  // namespace islet
