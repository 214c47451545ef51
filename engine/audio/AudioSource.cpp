/*
 * Copies clip, loop and volume from a template entry; an absent key keeps the member's current
 * value.
 */
#include "engine/audio/AudioSource.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

namespace islet {

void AudioSource::Load(const nlohmann::json& props) {
  clip = props.value("clip", clip);
  loop = props.value("loop", loop);
  volume = props.value("volume", volume);
}

ISLET_REGISTER_COMPONENT(AudioSource);

}  // namespace islet
