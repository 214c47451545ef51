/*
 * Drives the animator, hand tool, shadow, collider and outline of a worker's scene object from the
 * state held in CharacterInfo. RefreshActiveState switches between working and lying in wait,
 * PresentState picks the trigger and tool for a working state, and RefreshMoveAnim blends between
 * standing and running. The animator and most of the scene parts are optional and checked where
 * they are used. The worker is read through the view each time, so nothing here has to be rebound
 * when it changes.
 */
#include "game/view/workers/CharacterPresenter.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Outline.h"
#include "game/view/effects/AnimCallBack.h"
#include "game/view/production/ForgingView.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterStateTests.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/GetObjectProxy.h"
#include "game/view/workers/MoveProxy.h"
#include "game/model/workers/WorkerPace.h"
#include "game/view/workers/WorkerSceneNodes.h"

namespace islet {

namespace {
constexpr float kSpeedBlendTime = 0.25f;
constexpr float kHammerTurnTime = 0.3f;
}  // namespace

// Runs inside the view's own constructor and already calls view.Anim(), which works because the
// view declares its animator before its presenter. Without a GetObjectProxy the tool holder and
// the shadow stay empty, and the code that uses them does nothing.
CharacterPresenter::CharacterPresenter(CharacterView& owner, Node* go) : view(owner) {
  capCol = go->GetComponent<CapsuleCollider>();
  outLine = go->GetComponentInChildren<Outline>(true);
  test = go->GetOrAddComponent<CharacterStateTests>();
  if (GetObjectProxy* getObject = go->GetComponent<GetObjectProxy>()) {
    toolRoot.Reset(getObject->Trans1());
    shadowGO.Reset(getObject->Trans4());
  }
  if (Animator* anim = view.Anim()) anim->GetNode()->GetOrAddComponent<AnimCallBack>();
}

// The tween's callbacks hold a plain animator pointer, so it must not run on after the presenter.
CharacterPresenter::~CharacterPresenter() { moveAnimTW.Kill(); }

void CharacterPresenter::RefreshActiveState() {
  CharacterInfo* info = view.GetCharacterInfo();
  if (!info) return;
  MoveProxy* moveProxy = view.GetMoveProxy();
  switch (info->ActiveState()) {
    case CharacterActiveState::InAction:
      // Upgrades bought or a boost begun while it lay apply from the first step.
      moveProxy->RefreshSpeed();
      RefreshRunAnimSpeed();
      // The collider receives the taps, so it is enabled only while the worker waits to be
      // rescued.
      if (capCol) capCol->SetEnabled(false);
      if (outLine) outLine->SetEnabled(false);
      Trigger("Move");
      if (Node* shadow = shadowGO.Get()) shadow->SetActive(true);
      break;
    case CharacterActiveState::WaitRescued: {
      WorkerSceneNodes* scene = view.Scene();
      // Without a scene or rescue point the worker lies down where it is.
      if (Node* point = scene ? scene->GetRescuePoint() : nullptr) moveProxy->SetPos(point->Position());
      if (Animator* anim = view.Anim()) anim->Play("coma", 0, 0);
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

void CharacterPresenter::PresentState(CharacterState state) {
  // Sets the mirror at once instead of leaving the old state there until the next m_Update.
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
    // Neither this state nor Building calls ShowTool, so the tool last shown stays in the hand.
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
      WorkerSceneNodes* scene = view.Scene();
      // The hammer position depends on where the worker stands. Without a forge the animation
      // still plays, but the worker does not turn.
      if (ForgingView* forge = scene ? scene->GetForging() : nullptr)
        view.GetMoveProxy()->LookAtPos(forge->GetHammerPos(view.ItemGO()->Position()), kHammerTurnTime);
      break;
    }
    default:
      break;
  }
}

void CharacterPresenter::Trigger(const char* name) {
  if (Animator* anim = view.Anim()) anim->SetTrigger(name);
}

void CharacterPresenter::ShowTool(ToolType tool) {
  Node* root = toolRoot.Get();
  if (!root) return;
  const std::string tag(EnumName(tool));
  // Goes through all the children, so showing one tool also hides the one before it.
  for (auto& child : root->Children()) child->SetActive(child->Tag() == tag);
}

void CharacterPresenter::SetCollecting() {
  const char* anim = "Collect";
  switch (view.GetCharacterInfo()->CollectState()) {
    case CollectType::WoodTree:
      anim = "Fell";
      ShowTool(ToolType::Axe);
      break;
    case CollectType::Mineral:
      anim = "Fell";
      ShowTool(ToolType::Pickaxe);
      break;
    case CollectType::Fish:
      anim = "Fish";
      ShowTool(ToolType::FishingRod);
      break;
    case CollectType::Forging:
      anim = "Forging";
      break;
    // Other kinds, such as the food tree and the farm, play "Collect" and leave the hand as
    // ToCollect left it, empty.
    default:
      break;
  }
  Trigger(anim);
}

void CharacterPresenter::RefreshMoveAnim() {
  // Ends the blend in progress first; otherwise two tweens would write "Speed" at the same time.
  moveAnimTW.Kill();
  if (Animator* a = view.Anim()) {
    CharacterInfo* info = view.GetCharacterInfo();
    // Starts from the animator's present value, so there is no jump: a worker that halts when
    // "Speed" is 0.4 blends from 0.4 to 0 over 0.25 s.
    moveAnimTW = TweenValue<float>([a] { return a->GetFloat("Speed"); }, [a](const float& v) { a->SetFloat("Speed", v); },
                                   info && info->IsMoving() ? 1.0f : 0.0f, kSpeedBlendTime);
    moveAnimTW.SetTarget(a);
  }
  RefreshRunAnimSpeed();
}

void CharacterPresenter::RefreshRunAnimSpeed() {
  Animator* anim = view.Anim();
  CharacterInfo* info = view.GetCharacterInfo();
  if (!anim || !info) return;
  // This speed applies to the whole animator, so it returns to 1 when the worker stands; otherwise
  // its work animations would play at the running pace.
  if (!info->IsMoving()) {
    anim->SetSpeed(1);
    return;
  }
  anim->SetSpeed(WorkerPace::Current().RunAnim());
}

void CharacterPresenter::m_Update() {
  if (CharacterInfo* info = view.GetCharacterInfo()) test->State = info->State();
}

}  // namespace islet
