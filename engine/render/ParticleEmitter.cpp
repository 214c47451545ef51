/*
 * Reads the emitter's colour and whether it starts by itself; loading does not start it, OnEnable
 * does.
 */
#include "engine/render/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Load(const nlohmann::json& props) {
  ReadProp(props, "playOnEnable", playOnEnable_, kTypeName);
  ReadProp(props, "color", color_, kTypeName);
}

}  // namespace islet
