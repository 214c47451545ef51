/*
 * Connects worker views to the message bus through two separate sets of listeners. InitMsg
 * registers one set per view, and those messages reach the view's own object directly. The other
 * set is registered once for a shared router, which finds the views bound to the worker named in a
 * message and calls their handlers. The map of bound views is shared by all objects here: the
 * first bind registers the router and the last unbind removes it. It holds plain pointers, so an
 * object has to be unbound, and its own listeners cleared, before it is destroyed.
 */
#include "game/view/workers/CharacterBusHandlers.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "game/view/effects/PlayFxProxy.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterPresenter.h"
#include "game/view/workers/CharacterView.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/view/workers/MoveProxy.h"

namespace islet {

const Send::Listener<CharacterBusHandlers> CharacterBusHandlers::kListeners[] = {
    {SendType::OnceFell, &CharacterBusHandlers::OnOnceFell},
    {SendType::CharacterToActive, &CharacterBusHandlers::OnCharacterToActive},
    {SendType::RefreshCharacterSpeed, &CharacterBusHandlers::OnRefreshCharacterSpeed},
};

const Send::Listener<CharacterBusHandlers::Router> CharacterBusHandlers::kWorkerListeners[] = {
    {SendType::CharacterActiveStateChange, &Router::OnActiveStateChange},
    {SendType::CharacterStateChange, &Router::OnStateChange},
    {SendType::CharacterMoveChange, &Router::OnMoveChange},
    {SendType::CharacterCollected, &Router::OnCollected},
    {SendType::CharacterLoadDelivered, &Router::OnLoadDelivered},
    {SendType::CharacterGotMaterial, &Router::OnGotMaterial},
    {SendType::CharacterThrewCopper, &Router::OnThrewCopper},
    // A load dropped leaves the back as a delivered one does.
    {SendType::CharacterLoadDropped, &Router::OnLoadDelivered},
};

CharacterBusHandlers::Router CharacterBusHandlers::router;

CharacterBusHandlers::BoundViews& CharacterBusHandlers::Bound() {
  static BoundViews bound;
  return bound;
}

// The first object of the message has to be the worker. When it is missing or null, or no view is
// bound to that worker, the message ends here.
void CharacterBusHandlers::Router::Route(const Objs& objs, void (CharacterBusHandlers::*handler)(const Objs&)) {
  auto* info = ReadObj<CharacterInfo*>(objs, 0);
  if (!info || !*info) return;
  auto it = Bound().find(*info);
  if (it == Bound().end()) return;
  // A handler may bind or unbind views: each is called only while it is still bound.
  const std::vector<CharacterBusHandlers*> views = it->second;
  for (CharacterBusHandlers* v : views) {
    // Looked up afresh on each turn, because unbinding a worker's last view erases its entry and
    // would leave `it` dangling. If views A and B are bound and A's handler unbinds B, B is
    // skipped; a view bound meanwhile is not in the copy and first hears the next message.
    auto now = Bound().find(*info);
    if (now == Bound().end()) return;
    if (std::find(now->second.begin(), now->second.end(), v) != now->second.end()) (v->*handler)(objs);
  }
}

void CharacterBusHandlers::InitMsg() {
  if (msgRegistered) return;
  msgRegistered = true;
  Send::RegisterAll(this, kListeners);
}

void CharacterBusHandlers::ClearMsg() {
  if (!msgRegistered) return;
  msgRegistered = false;
  Send::UnregisterAll(this, kListeners);
}

void CharacterBusHandlers::BindWorker() {
  // Binding again to the same worker changes nothing, so the view keeps its place in the bind
  // order.
  if (workerBound && boundTo == view.GetCharacterInfo()) return;
  UnbindWorker();
  workerBound = true;
  boundTo = view.GetCharacterInfo();
  BoundViews& bound = Bound();
  // Tested before the entry is added: only the bind that finds the map empty registers the router.
  if (bound.empty()) Send::RegisterAll(&router, kWorkerListeners);
  bound[boundTo].push_back(this);
}

void CharacterBusHandlers::UnbindWorker() {
  if (!workerBound) return;
  workerBound = false;
  BoundViews& bound = Bound();
  // Searches by boundTo, not by the view's current worker: SetData has already replaced that one
  // when BindWorker calls this.
  if (auto it = bound.find(boundTo); it != bound.end()) {
    std::erase(it->second, this);
    // Empty lists are erased so that an empty map means no view is bound at all, which the
    // router's registration relies on.
    if (it->second.empty()) bound.erase(it);
  }
  boundTo = nullptr;
  if (bound.empty()) Send::UnregisterAll(&router, kWorkerListeners);
}

void CharacterBusHandlers::OnOnceFell(const Objs& objs) {
  auto* model = ReadObj<Node*>(objs, 0);
  Animator* anim = view.Anim();
  // Every listening view gets this message; comparing the node with its own animator's picks out
  // its own blow.
  if (!model || !anim || *model != anim->GetNode()) return;
  MaterialProxy* target = view.GetCollectMaterialProxy();
  if (!target) return;
  PlayFxProxy::Instance().PlayFx("CollectionFX", target->GetNode()->Position() + Vector3::Up(), Vector3::Zero(), 1);
  // Felling a mineral plays the same animation and effect, but only a wood tree shakes.
  if (view.GetCharacterInfo()->CollectState() == CollectType::WoodTree) target->Shake();
}

void CharacterBusHandlers::OnCharacterToActive(const Objs& objs) {
  auto* tapped = ReadObj<Node*>(objs, 0);
  CharacterInfo* info = view.GetCharacterInfo();
  // Only the worker's state is switched here; the view is refreshed by OnActiveStateChange.
  if (tapped && info && *tapped == view.ItemGO()) info->SwitchActiveState(CharacterActiveState::InAction);
}

void CharacterBusHandlers::OnRefreshCharacterSpeed(const Objs&) {
  // A worker waiting to be rescued takes the pace up when it is rescued.
  if (!view.InAction()) return;
  view.GetMoveProxy()->RefreshSpeed();
  view.Presenter().RefreshRunAnimSpeed();
}

void CharacterBusHandlers::OnActiveStateChange(const Objs&) {
  view.RefreshActiveState();
}

void CharacterBusHandlers::OnStateChange(const Objs&) {
  view.RefreshState();
}

void CharacterBusHandlers::OnMoveChange(const Objs&) {
  view.OnMoveStateChanged();
}

void CharacterBusHandlers::OnCollected(const Objs& objs) {
  // A message without a count reads as 0 and adds nothing; a count of 3 puts three items on the
  // back.
  int units = ReadObjOr(objs, 1, 0);
  for (int i = 0; i < units; ++i) view.Carrier().Collect();
}

void CharacterBusHandlers::OnLoadDelivered(const Objs&) {
  view.ClearAllCarry();
}

void CharacterBusHandlers::OnGotMaterial(const Objs& objs) {
  auto* type = ReadObj<MaterialType>(objs, 1);
  int units = ReadObjOr(objs, 2, 0);
  if (type)
    for (int i = 0; i < units; ++i) view.GetMaterial(*type);
}

void CharacterBusHandlers::OnThrewCopper(const Objs&) {
  view.ThrowCopperToForge();
}

}  // namespace islet
