/*
 * Moves one icon in two legs that share a single tween handle. Init resets the flags, then Spawn
 * starts the jump; the end of the jump sets canCollect and calls Collect, which starts the flight,
 * and the flight ends in Clear.
 */
#include "game/view/effects/FxCoinProxy.h"

#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UiImage.h"
#include "game/view/framework/ObjectPool.h"
#include "game/view/framework/SoundMgr.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FxCoinProxy);

void FxCoinProxy::Init(const std::string& iconStr) {
  imgCoin = GetNode()->GetComponent<UiImage>();
  iconName = iconStr;
  Util::SetSprite(imgCoin, iconStr, ATLAS);
  isSpawn = false;
  canCollect = false;
  GetNode()->SetActive(true);
}

void FxCoinProxy::Spawn(int gain, const Vector3& spawnPos, const Vector3& targetPos, float radius, float spawnTime,
                        float totalTime, int index, float size) {
  this->gain = gain;
  this->index = index;
  this->spawnTime = spawnTime;
  this->totalTime = totalTime;
  this->spawnPos = spawnPos;
  this->targetPos = targetPos;
  Node* node = GetNode();
  node->SetPosition(spawnPos);
  node->SetLocalScale(Vector3(1, 1, 1) * size);

  // The point `radius` above the start, turned by a whole angle about it in the screen plane.
  float a = static_cast<float>(Random::Range(0, 361)) * std::numbers::pi_v<float> / 180.0f;
  // With dx 0 the offset is (-radius * sin a, radius * cos a): radius 1 at 0 degrees gives (0, 1),
  // at 90 degrees (-1, 0).
  float dx = 0, dy = radius;
  flyPos = {spawnPos.x + dx * std::cos(a) - dy * std::sin(a), spawnPos.y + dx * std::sin(a) + dy * std::cos(a),
            spawnPos.z};

  isSpawn = false;
  tweener.Kill();
  // The duration grows with the distance, so a jump of radius 1 takes 0.5 s.
  tweener = NodeTweens::Move(node, flyPos, Vector3::Distance(spawnPos, flyPos) * 0.5f).OnComplete([this] {
    canCollect = true;
    Collect();
  });
}

void FxCoinProxy::Collect() {
  if (!canCollect) return;
  // Lowered before the flight starts, so a pointer entering again on the way cannot restart it.
  canCollect = false;
  tweener.Kill();
  Node* node = GetNode();
  // Measured from the present position, which keeps the speed constant: 4 units at speed 8 take
  // 0.5 s.
  float duration = Vector3::Distance(node->Position(), targetPos) / speed;
  tweener = NodeTweens::Move(node, targetPos, duration).OnComplete([this] {
    SoundMgr::Cue("icon");  // the icon reached its counter
    Clear();
  });
}

void FxCoinProxy::Clear() {
  tweener.Kill();
  ObjectPool::Instance().Recycle(GetNode(), true);
}

}  // namespace islet
