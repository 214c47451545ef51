#include "game/view/workers/CharacterView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/model/framework/CoDelegator.h"
#include "game/view/workers/CarryProxy.h"
#include "game/view/workers/CharacterClick.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/MoveProxy.h"
#include "game/view/workers/TraverserLink.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kStartDelay = 0.2f;
}  // namespace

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
  ClearMsg();
  busHandlers.UnbindWorker();
  StopRoutine(startPosRoutine);
}

WorkerScene* CharacterView::Scene() const {
  WorldInfo* world = characterInfo ? characterInfo->GetWorldInfo() : nullptr;
  return world ? world->GetWorkerScene() : nullptr;
}

bool CharacterView::InAction() const {
  return characterInfo && characterInfo->ActiveState() == CharacterActiveState::InAction;
}

void CharacterView::SetData(CharacterInfo* info) {
  characterInfo = info;
  busHandlers.BindWorker();
  info->SetCharacterView(this);
  presenter.RefreshRunAnimSpeed();
  if (Node* go = itemGO.Get()) go->SetActive(false);
  moveProxy->SetData([this] { walker.GetTarget(); }, [this] { walker.WalkGivenUp(); });
  startPosRoutine = CoDelegator::Coroutine(SetStartPos());
  InitMsg();
}

Routine CharacterView::SetStartPos() {
  co_await WaitSeconds{kStartDelay};
  Node* go = itemGO.Get();
  if (!go || !characterInfo) co_return;
  if (characterInfo->ActiveState() == CharacterActiveState::InAction) {
    WorkerScene* scene = Scene();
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
  if (characterInfo && characterInfo->ItemView() == this) characterInfo->SetCharacterView(nullptr);
  characterInfo = nullptr;
}

void CharacterView::RefreshState() {
  if (!InAction()) return;
  presenter.PresentState(characterInfo->State());
  walker.StartStateWalk();
}

}  // namespace islet
