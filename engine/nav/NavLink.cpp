/*
 * Turns the link's two local end points into world positions anew on each call, so the results
 * follow the node's current transform, and reads the link's four properties.
 */
#include "engine/nav/NavLink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/assets/JsonProps.h"

namespace islet {

Vector3 NavLink::WorldStart() const { return GetNode() ? GetNode()->TransformPoint(start_) : start_; }
Vector3 NavLink::WorldEnd() const { return GetNode() ? GetNode()->TransformPoint(end_) : end_; }

void NavLink::Load(const nlohmann::json& props) {
  ReadProp(props, "start", start_, kTypeName);
  ReadProp(props, "end", end_, kTypeName);
  ReadProp(props, "radius", radius_, kTypeName);
  ReadProp(props, "bidirectional", bidirectional_, kTypeName);
}

ISLET_REGISTER_COMPONENT(NavLink);

}  // namespace islet
