/*
 * Start records the resting height and Update recomputes local y from it each frame, so rounding
 * does not add up into a drift.
 */
#include "game/view/effects/FloatProxy.h"

#include <cmath>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FloatProxy);

void FloatProxy::Load(const nlohmann::json& props) { ReadProp(props, "FloatMul", FloatMul, kTypeName); }

void FloatProxy::Start() { start_y = GetNode()->LocalPosition().y; }

void FloatProxy::Update() {
  timer += Time::DeltaTime();
  // x and z are read afresh and kept, while a y set by other code is overwritten.
  Vector3 p = GetNode()->LocalPosition();
  GetNode()->SetLocalPosition({p.x, start_y + std::sin(timer) * FloatMul, p.z});
}

}  // namespace islet
