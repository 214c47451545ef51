/*
 * Turns offer messages on the bus into the life of two character views. A show message creates the
 * view if needed and sets it waiting, a hire message puts it to work, and a hide message takes it
 * off again. The view objects survive a hide and are reused by the next offer; ClearData destroys
 * them. Each handler copes with a view that was never created, so a hire or hide without an
 * earlier show does nothing here.
 */
#include "game/view/world/RewardCharacters.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/model/ads/ADRewardType.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/workers/AD_CharacterInfo.h"
#include "game/view/workers/AD_CharacterView.h"
#include "game/view/workers/ManagerView.h"
#include "game/model/world/WorldInfo.h"
#include "game/view/world/WorldView.h"

namespace islet {

const Send::Listener<RewardCharacters> RewardCharacters::kListeners[] = {
    {SendType::HireManager, &RewardCharacters::OnHireManager},
    {SendType::ADRewardShow, &RewardCharacters::OnADRewardShow},
    {SendType::AdRewardHide, &RewardCharacters::OnAdRewardHide},
    {SendType::HireADCharacter, &RewardCharacters::OnHireADCharacter},
};

// The points are held weakly, so one that is missing or destroyed later reads as null through the
// getters.
RewardCharacters::RewardCharacters(WorldView& world, Node* adCharacterPoint, Node* managerPoint,
                                   Node* managerWanderRoot)
    : world(world),
      adCharacterPoint(adCharacterPoint),
      managerPoint(managerPoint),
      managerWanderRoot(managerWanderRoot) {}

// Defined here because the unique_ptr members need the complete view types to destroy them, and
// the header only declares those types.
RewardCharacters::~RewardCharacters() = default;

void RewardCharacters::InitMsg() { Send::RegisterAll(this, kListeners); }

void RewardCharacters::ClearMsg() { Send::UnregisterAll(this, kListeners); }

void RewardCharacters::m_Update() {
  if (managerView) managerView->m_Update();
}

// Both views are unbound before either is destroyed. Afterwards the pointers are empty, so a
// repeated call does nothing and a later offer creates new views.
void RewardCharacters::ClearData() {
  if (ad_CharacterView) ad_CharacterView->ClearData();
  if (managerView) managerView->ClearData();
  ad_CharacterView.reset();
  managerView.reset();
}

bool RewardCharacters::IsManagerInUse() const { return managerView && managerView->IsInUse(); }

void RewardCharacters::OnHireManager(const Objs&) {
  if (managerView) managerView->Hire();
}

// The message carries the type and then a show flag. If either is absent, or the flag is false,
// nothing happens; taking a character away is OnAdRewardHide's work.
void RewardCharacters::OnADRewardShow(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  auto* show = ReadObj<bool>(objs, 1);
  if (!type || !show || !*show) return;
  if (*type == ADRewardType::Manager)
    CreateRewardManager();
  else if (*type == ADRewardType::CarWorker)
    CreateRewardWorker();
}

void RewardCharacters::OnAdRewardHide(const Objs& objs) {
  auto* type = ReadObj<ADRewardType>(objs, 0);
  if (!type) return;
  if (*type == ADRewardType::Manager) {
    if (managerView) managerView->Recycle();
    return;
  }
  if (*type != ADRewardType::CarWorker) return;
  // The worker has left the work already (it hears the end before any view).
  AD_CharacterView* view = ad_CharacterView.get();
  if (!view) return;
  // Undoes OnHireADCharacter: the view leaves the bus, drops what it carries and is taken off the
  // worker views' list. The object itself stays for the next offer.
  view->Recycle();
  view->ClearMsg();
  view->ClearAllCarry();
  world.Workers().RemoveView(view);
}

void RewardCharacters::OnHireADCharacter(const Objs&) {
  // The worker has joined already (it hears the hire before any view); a hire before any
  // offer is the worker's to log.
  AD_CharacterView* view = ad_CharacterView.get();
  if (!view) return;
  view->Hire();
  // From here the view hears the bus; CreateRewardWorker had kept it deaf while it waited.
  view->InitMsg();
  world.Workers().AddView(view);
}

Node* RewardCharacters::GetManagerWanderPoint() const {
  Node* root = managerWanderRoot.Get();
  // An empty root is caught first, so Range is never asked to choose among zero children.
  if (!root || root->ChildCount() == 0) {
    Log::Error("WorldView: no manager wander point");
    return nullptr;
  }
  return root->GetChild(ToolMgr::Range(0, root->ChildCount()));
}

void RewardCharacters::CreateRewardWorker() {
  // The worker is offered already (it hears the offer before any view).
  WorldInfo* info = world.GetWorldInfo();
  if (!info) return;
  if (!ad_CharacterView) {
    // A failed lookup leaves ad_CharacterView empty, so the next offer tries again.
    Node* node = WorkerViews::TakeCharacterNode("Character_Ad", world.Workers().CharacterRoot());
    if (!node) {
      Log::Error("CreateRewardWorker: no \"Character_Ad\" under \"CharacterRoot\"");
      return;
    }
    // The view receives this object as its RewardPoints. Since it is owned here, it cannot outlive
    // the points it asks for.
    ad_CharacterView = std::make_unique<AD_CharacterView>(node, *this);
  }
  // Runs for each offer, including those that reuse the view, so the worker data is bound anew
  // every time.
  ad_CharacterView->SetData(&info->GetADCharacterInfo());
  ad_CharacterView->ClearMsg();
}

void RewardCharacters::CreateRewardManager() {
  if (!managerView) {
    Node* node = WorkerViews::TakeCharacterNode("Character_Speed", world.ItemGO());
    if (!node) {
      Log::Error("CreateRewardManager: no \"Character_Speed\" under the world node");
      return;
    }
    managerView = std::make_unique<ManagerView>(node, *this);
  }
  // Repeated for each offer, because a reused manager was recycled when its last offer ended.
  managerView->SetData();
}

}  // namespace islet
