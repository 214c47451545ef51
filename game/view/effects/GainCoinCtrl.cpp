/*
 * Launches a burst of pooled icons: each gets Init, then Spawn, and from there runs by itself
 * until it goes back to the pool.
 */
#include "game/view/effects/GainCoinCtrl.h"

#include "engine/core/ComponentRegistry.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/effects/FxCoinProxy.h"
#include "game/view/ui/UIRootTwoD.h"

namespace islet {

ISLET_REGISTER_COMPONENT(GainCoinCtrl);

void GainCoinCtrl::ShowFlyEffect(int gain, const Vector3& start, const Vector3& final, int count,
                                 const std::string& iconStr) {
  UIRootTwoD* root = UIRootTwoD::Instance();
  Node* layer = root ? root->LayerRoot(WindowType::System) : nullptr;
  ObjectPool& pool = ObjectPool::Instance();
  for (int i = 0; i < count; ++i) {
    Node* icon = pool.GetGO(POOL_PATH, ICON_NAME, layer, false);
    if (!icon) return;
    // Added only when absent, so an icon that comes back from the pool with its component does not
    // get a second one.
    auto* fx = icon->GetComponent<FxCoinProxy>();
    if (!fx) fx = icon->AddComponent<FxCoinProxy>();
    fx->Init(iconStr);
    fx->Spawn(gain, start, final, 1.0f, 0, 0, i, 1.0f);
  }
}

}  // namespace islet
