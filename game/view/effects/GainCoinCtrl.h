#pragma once
#include <string>

#include "engine/core/Vector3.h"
#include "game/model/framework/SingletonMonoBehavior.h"

namespace islet {

// Starts the material bursts of granted rewards: icons from the pool fly from the pressed
// button to the material's counter in the HUD, on the top (system) layer of the UI. The HUD
// calls it on ShowGetMaterialEffect.
class GainCoinCtrl : public ComponentBase<GainCoinCtrl, SingletonMonoBehavior<GainCoinCtrl>> {
 public:
  static constexpr const char* kTypeName = "GainCoinCtrl";
  static constexpr const char* POOL_PATH = "Particle";
  static constexpr const char* ICON_NAME = "FxFly";

  // `count` icons showing the sprite iconStr, each jumping 1 unit from `start` and then flying
  // to `final`. A count of 0 or less, or a missing icon template (logged by the pool), starts
  // nothing.
  void ShowFlyEffect(int gain, const Vector3& start, const Vector3& final, int count, const std::string& iconStr);
};

}  // namespace islet
