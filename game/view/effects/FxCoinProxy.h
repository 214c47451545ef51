#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvent.h"

namespace islet {

class UiImage;

// One material icon of a reward burst: it jumps 1 unit from the pressed button in a random
// direction of the screen plane, then flies to its counter at a fixed speed and goes back to
// the pool. Decoration only (the materials were added before). A finger passing over the icon
// after its jump sends it off at once. Lives on the pooled "FxFly" icon.
class FxCoinProxy : public ComponentBase<FxCoinProxy, Behaviour>, public PointerListener {
 public:
  static constexpr const char* kTypeName = "FxCoinProxy";
  static constexpr float SPEED = 8.0f;
  static constexpr const char* ATLAS = "UI";

  FxCoinProxy() = default;
  // Copies start idle, without movement.
  FxCoinProxy(const FxCoinProxy& o) : ComponentBase<FxCoinProxy, Behaviour>(o) {}

  // Takes the sprite iconStr from the UI atlas, resets the flags and shows the icon.
  void Init(const std::string& iconStr);
  // Places the icon at spawnPos scaled to `size` and starts its jump to a random point
  // `radius` from it; the flight to targetPos follows. The two times are kept, unused.
  void Spawn(int gain, const Vector3& spawnPos, const Vector3& targetPos, float radius, float spawnTime,
             float totalTime, int index, float size);
  // After the jump only: flies to the counter, then Clear.
  void Collect();
  // Stops the movement and returns the icon to the pool.
  void Clear();

  bool HandlesEnter() const override { return true; }
  void OnPointerEnter(const PointerEventData&) override { Collect(); }

  bool CanCollect() const { return canCollect; }
  const Vector3& FlyPos() const { return flyPos; }
  const Vector3& TargetPos() const { return targetPos; }
  int Index() const { return index; }
  // The sprite name given to Init (the material's name for reward bursts).
  const std::string& IconName() const { return iconName; }

 private:
  UiImage* imgCoin = nullptr;
  std::string iconName;
  float spawnTime = 0;
  float totalTime = 0;
  Vector3 spawnPos;
  Vector3 flyPos;
  Vector3 targetPos;
  TweenHandle tweener;
  bool isSpawn = false;
  bool canCollect = false;
  float speed = SPEED;
  int gain = 0;
  int index = 0;
};

}  // namespace islet
