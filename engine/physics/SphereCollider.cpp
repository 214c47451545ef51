/*
 * Finds where a ray enters a ball, working in world space with the node's scale folded into the
 * radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SphereCollider);

std::optional<float> RayBall(const Ray& ray, const Vector3& centre, float radius) {
  Vector3 oc = ray.origin - centre;
  float b = Vector3::Dot(oc, ray.direction);
  float c = oc.SqrMagnitude() - radius * radius;
  if (c <= 0) return std::nullopt;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // The smaller root is the entry: from 5 units before the centre of a ball of radius 1, b = -5, c
  // = 24 and disc = 1, so t = 4.
  float t = -b - std::sqrt(disc);
  if (t < 0) return std::nullopt;
  return t;
}

std::optional<float> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Node* n = GetNode();
  Vector3 s = n->LossyScale();
  // Absolute values keep the radius from turning negative on a mirrored node.
  float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  auto t = RayBall(ray, n->TransformPoint(Center()), radius_ * scale);
  if (t && *t <= maxDistance) return t;
  return std::nullopt;
}

void SphereCollider::Load(const nlohmann::json& props) {
  LoadCollider(props, kTypeName);
  ReadProp(props, "radius", radius_, kTypeName);
}

}  // namespace islet
