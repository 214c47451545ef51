/*
 * Flips a navigation cut on request or on a timer, holding it weakly so that a missing or
 * destroyed cut turns each flip into a no-op.
 */
#include "game/view/world/NavCutToggle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/nav/NavCut.h"

namespace islet {

const Send::Listener<NavCutToggle> NavCutToggle::kListeners[] = {
    {SendType::RefreshNavMesh, &NavCutToggle::OnRefreshNavMesh},
};

NavCutToggle::NavCutToggle(Node* refresh) {
  if (!refresh) return;
  navmeshCut.Reset(refresh->GetComponent<NavCut>());
  if (!navmeshCut.Get()) Log::Error(refresh->Path() + ": no NavCut");
}

void NavCutToggle::InitMsg() { Send::RegisterAll(this, kListeners); }

// Pairs with InitMsg through the same table, so a listener added there is also removed here.
void NavCutToggle::ClearMsg() { Send::UnregisterAll(this, kListeners); }

void NavCutToggle::OnRefreshNavMesh(const Objs&) { ToggleCut(); }

void NavCutToggle::ToggleCut() {
  if (NavCut* cut = navmeshCut.Get()) cut->SetEnabled(!cut->Enabled());
}

NavCut* NavCutToggle::NavmeshCut() const { return navmeshCut.Get(); }

void NavCutToggle::RefreshNavMeshCheck() {
  refreshNavmeshTimer += Time::DeltaTime();
  if (refreshNavmeshTimer < refreshNavmeshTime) return;
  // Restarts from zero and drops the overshoot: two frames of 0.3 s flip once at 0.6 s, and
  // counting begins anew.
  refreshNavmeshTimer = 0;
  ToggleCut();
}

}  // namespace islet
