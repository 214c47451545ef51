#include "game/view/effects/PlayFxProxy.h"

#include "engine/core/Node.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/time/TimeDelayCtrl.h"

namespace islet {

Node* PlayFxProxy::PlayFx(const std::string& name, const Vector3& pos, const Vector3& angle, float durTime) {
  ObjectPool& pool = ObjectPool::Instance();
  Node* fx = pool.GetGO(kPoolPath, name, pool.PoolTrans(), false);
  if (!fx) return nullptr;
  Weak<Node> effect(fx);
  TimeDelayCtrl::Instance()->AddDelay(durTime, [effect] {
    // A node destroyed with its scene in the meantime has nothing left to return.
    if (Node* n = effect.Get()) ObjectPool::Instance().Recycle(n, true);
  });
  fx->SetPosition(pos);
  fx->SetEulerAngles(angle);
  return fx;
}

}  // namespace islet
