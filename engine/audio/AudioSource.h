#pragma once
#include <string>

#include "engine/core/Component.h"

namespace islet {

// A sound emitter. The headless engine plays nothing; the component keeps what a player of
// sound would need (clip, loop, volume) so the scene is complete.
class AudioSource : public ComponentBase<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  void Load(const nlohmann::json& props) override;

  std::string clip;
  bool loop = false;
  float volume = 1;
};

}  // namespace islet
