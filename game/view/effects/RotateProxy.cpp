/*
 * Adds rotateSpeed times the frame time to the Euler angles each frame: at -20 about z, a 0.5 s
 * frame adds -10 degrees.
 */
#include "game/view/effects/RotateProxy.h"

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(RotateProxy);

void RotateProxy::Load(const nlohmann::json& props) { ReadProp(props, "rotateSpeed", rotateSpeed, kTypeName); }

void RotateProxy::Update() { GetNode()->SetEulerAngles(GetNode()->EulerAngles() + rotateSpeed * Time::DeltaTime()); }

}  // namespace islet
