#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(BoxCollider);

std::optional<float> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Node* n = GetNode();
  // In the node's local space the box is axis-aligned; the ray's parameter stays the world
  // distance because the local direction is not normalised.
  Vector3 o = n->InverseTransformPoint(ray.origin);
  Vector3 d = n->InverseTransformPoint(ray.origin + ray.direction) - o;
  Vector3 lo = Center() - size_ * 0.5f, hi = Center() + size_ * 0.5f;
  float tMin = -INFINITY, tMax = INFINITY;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ds[i]) < 1e-9f) {
      if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
      continue;
    }
    float t1 = (los[i] - os[i]) / ds[i], t2 = (his[i] - os[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return std::nullopt;
  }
  if (tMin < 0 || tMin > maxDistance) return std::nullopt;  // inside, behind or too far
  return tMin;
}

void BoxCollider::Load(const nlohmann::json& props) {
  LoadCollider(props, kTypeName);
  ReadProp(props, "size", size_, kTypeName);
}

}  // namespace islet
