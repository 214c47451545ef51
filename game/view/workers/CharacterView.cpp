/*
 * Ties one worker to one scene object and passes the work to its parts, which reach each other
 * through this view. SetData binds and hides the object, SetStartPos places and shows it after a
 * delay, and ClearData undoes the binding. A map shared by all views finds the view of a worker.
 */
#include "game/view/workers/CharacterView.h"

#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/model/framework/CoDelegator.h"
#include "game/view/workers/CarryProxy.h"
#include "game/view/workers/CharacterClick.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/TraverserLink.h"
#include "game/view/workers/WorkerSceneNodes.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kStartDelay = 0.2f;

// Each worker's view, as the last SetData made it; looked up by pointer only, never walked.
std::unordered_map<const CharacterInfo*, CharacterView*>& Shown() {
  static std::unordered_map<const CharacterInfo*, CharacterView*> shown;
  return shown;
}

// Forgets that `view` shows `worker`, unless another view has shown it since.
void Unshow(const CharacterInfo* worker, const CharacterView* view) {
  // When view B has taken over a worker from view A, the entry names B, so A's later cleanup
  // leaves it alone. A null worker matches nothing.
  auto it = worker ? Shown().find(worker) : Shown().end();
  if (it != Shown().end() && it->second == view) Shown().erase(it);
}
}  // namespace

// The parts receive this view while it is still being built. Members are initialised in
// declaration order, so the animator and the proxies have to stay declared ahead of the presenter,
// which uses the animator at once.
CharacterView::CharacterView(Node* go)
    : itemGO(go),
      anim(go->GetComponentInChildren<Animator>(true)),
      moveProxy(go->GetOrAddComponent<MoveProxy>()),
      carryProxy(go->GetOrAddComponent<CarryProxy>()),
      presenter(*this, go),
      carrier(*this),
      walker(*this, go),
      sources(*this),
      busHandlers(*this) {
  go->GetOrAddComponent<CharacterClick>();
  go->GetOrAddComponent<TraverserLink>();
  presenter.ShowTool(ToolType::None);
}

CharacterView::~CharacterView() {
  Unshow(characterInfo, this);
  ClearMsg();
  busHandlers.UnbindWorker();
  // The routine works on this object after its wait, so it must not outlive it.
  StopRoutine(startPosRoutine);
}

WorkerSceneNodes* CharacterView::Scene() const {
  return WorkerSceneNodes::Of(characterInfo ? characterInfo->GetWorldInfo() : nullptr);
}

CharacterView* CharacterView::Of(const CharacterInfo& worker) {
  auto it = Shown().find(&worker);
  return it == Shown().end() ? nullptr : it->second;
}

bool CharacterView::InAction() const {
  return characterInfo && characterInfo->ActiveState() == CharacterActiveState::InAction;
}

void CharacterView::SetData(CharacterInfo* info) {
  characterInfo = info;
  // Needs characterInfo to be set already, because BindWorker reads the worker from the view.
  busHandlers.BindWorker();
  Shown()[info] = this;
  presenter.RefreshRunAnimSpeed();
  if (Node* go = itemGO.Get()) go->SetActive(false);
  moveProxy->SetData([this] { walker.GetTarget(); }, [this] { walker.WalkGivenUp(); });
  startPosRoutine = CoDelegator::Coroutine(SetStartPos());
  InitMsg();
}

Routine CharacterView::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  Node* go = itemGO.Get();
  // The object may be destroyed or the worker unbound during the wait, so both are checked again.
  if (!go || !characterInfo) co_return;
  // A worker waiting for rescue gets no birth place; RefreshActiveState below moves it to the
  // rescue point.
  if (characterInfo->ActiveState() == CharacterActiveState::InAction) {
    WorkerSceneNodes* scene = Scene();
    if (Node* birth = scene ? scene->GetBirthAroundPos(characterInfo->Index()) : nullptr) {
      moveProxy->SetPos(birth->Position());
      go->SetRotation(birth->Rotation());
    }
    presenter.RefreshMoveAnim();
  }
  go->SetActive(true);
  RefreshActiveState();
}

void CharacterView::RefreshActiveState() { presenter.RefreshActiveState(); }

void CharacterView::ClearData() {
  ClearMsg();
  StopRoutine(startPosRoutine);
  walker.StopRetry();
  busHandlers.UnbindWorker();
  // Has to come before characterInfo is cleared, since the entry is found by that pointer.
  Unshow(characterInfo, this);
  characterInfo = nullptr;
}

void CharacterView::RefreshState() {
  // Also covers an unbound view, so characterInfo is not null below.
  if (!InAction()) return;
  presenter.PresentState(characterInfo->State());
  walker.StartStateWalk();
}

}  // namespace islet
