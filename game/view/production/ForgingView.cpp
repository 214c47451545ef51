/*
 * Mirrors the state of the current world's forge on the building's hammer node and gives workers
 * the points they aim at.
 */
#include "game/view/production/ForgingView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/model/production/Forge.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

void ForgingView::Awake() {
  throwPoint.Reset(GetNode()->Find("ThrowPoint"));
  potGO.Reset(GetNode()->Find("cauldron_LOD_group"));
  hammerGO.Reset(GetNode()->Find("hammer_metal"));
}

void ForgingView::OnEnable() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  // Borrowed from the world and fetched again at each enable; OnDisable drops it so that it is not
  // kept while the building is hidden.
  forge = world ? &world->GetForge() : nullptr;
}

void ForgingView::OnDisable() { forge = nullptr; }

void ForgingView::LateUpdate() {
  Node* hammer = hammerGO.Get();
  // Comparing first limits SetActive to real changes.
  if (hammer && forge && hammer->ActiveSelf() != forge->IsHammerFree()) hammer->SetActive(forge->IsHammerFree());
}

Vector3 ForgingView::GetHammerPos(const Vector3& workerPos) const {
  Node* hammer = hammerGO.Get();
  // Without a hammer node the building's own position stands in.
  Vector3 p = hammer ? hammer->Position() : GetNode()->Position();
  return {p.x, workerPos.y, p.z};
}

ISLET_REGISTER_COMPONENT(ForgingView);

}  // namespace islet
