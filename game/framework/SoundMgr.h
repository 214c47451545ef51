#pragma once
#include "game/framework/SingletonMonoBehavior.h"

namespace islet {

// The sound manager on the boot node. At start it makes its two sources, "musicBg" (looping
// music) and "soundGo" (effects); the game plays nothing through them.
class SoundMgr : public ComponentBase<SoundMgr, SingletonMonoBehavior<SoundMgr>> {
 public:
  static constexpr const char* kTypeName = "SoundMgr";
  void Start() override;
};

}  // namespace islet
