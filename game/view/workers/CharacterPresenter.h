#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/model/workers/CharacterState.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CapsuleCollider;
class CharacterStateTests;
class CharacterView;
class Node;
class Outline;

// Presents one worker on its scene object: the animator's triggers and its blend between
// standing and running, the tool in its hand, the look of its active state (working, or lying
// in a coma and tappable) and the state mirror an inspector reads from the node. Part of the
// worker's view.
class CharacterPresenter {
 public:
  // Finds the tool holder, the shadow, the collider and the outline; adds the state mirror and
  // the animator's event receiver.
  CharacterPresenter(CharacterView& view, Node* go);
  ~CharacterPresenter();
  CharacterPresenter(const CharacterPresenter&) = delete;
  CharacterPresenter& operator=(const CharacterPresenter&) = delete;

  // A working worker stands up; one waiting to be rescued lies in a coma at the rescue point
  // and can be tapped.
  void RefreshActiveState();
  // The animation and tool of a working worker's state; a forging worker turns to the hammer.
  void PresentState(CharacterState state);
  // Shows exactly the tool model tagged with the tool's name (None hides all).
  void ShowTool(ToolType tool);
  void Trigger(const char* name);
  void SetCollecting();
  // Blends "Speed" toward the moving flag.
  void RefreshMoveAnim();
  void RefreshRunAnimSpeed();
  void m_Update();

 private:
  CharacterView& view;
  Weak<Node> toolRoot;
  Weak<Node> shadowGO;
  CapsuleCollider* capCol = nullptr;
  Outline* outLine = nullptr;
  CharacterStateTests* test = nullptr;
  TweenHandle moveAnimTW;
};

}  // namespace islet
