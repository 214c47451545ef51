/*
 * Tests a ray against a capsule in world space, treated as a segment between two ball centres plus
 * a radius. Intersect turns away rays that start inside, then keeps the nearest entry among the
 * cylinder's side and the two end balls. The ray's direction must have unit length, because the
 * quadratic leaves its squared length out.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/SphereCollider.h"

namespace islet {

ISLET_REGISTER_COMPONENT(CapsuleCollider);

std::optional<float> CapsuleCollider::Intersect(const Ray& ray, float maxDistance) const {
  const Node* n = GetNode();
  Vector3 axis = direction_ == 0 ? Vector3::Right() : direction_ == 2 ? Vector3::Forward() : Vector3::Up();
  // Distance from the middle to each ball centre: height 2 and radius 0.5 give 1 - 0.5 = 0.5. A
  // height below twice the radius gives 0, which leaves a plain ball.
  float half = std::max(0.0f, height_ * 0.5f - radius_);
  Vector3 a = n->TransformPoint(Center() - axis * half);
  Vector3 b = n->TransformPoint(Center() + axis * half);
  Vector3 s = n->LossyScale();
  float across = direction_ == 0 ? std::max(std::fabs(s.y), std::fabs(s.z))
                 : direction_ == 2 ? std::max(std::fabs(s.x), std::fabs(s.y))
                                   : std::max(std::fabs(s.x), std::fabs(s.z));
  float r = radius_ * across;

  Vector3 ba = b - a, oa = ray.origin - a;
  float baba = ba.SqrMagnitude();
  // A ray starting inside the capsule does not hit it.
  float along = baba > 0 ? std::clamp(Vector3::Dot(oa, ba) / baba, 0.0f, 1.0f) : 0;
  if ((oa - ba * along).SqrMagnitude() <= r * r) return std::nullopt;

  std::optional<float> best;
  auto take = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  // The side: where the ray enters the infinite cylinder, if that lies between the ends.
  float bard = Vector3::Dot(ba, ray.direction);
  // Falls to about zero when the ray runs along the axis; the side is then skipped, as such a ray
  // can only enter through an end.
  float qa = baba - bard * bard;
  if (baba > 0 && qa > 1e-9f * baba) {
    float baoa = Vector3::Dot(ba, oa), rdoa = Vector3::Dot(ray.direction, oa);
    float qb = baba * rdoa - baoa * bard;
    float qc = baba * oa.SqrMagnitude() - baoa * baoa - r * r * baba;
    float h = qb * qb - qa * qc;
    if (h >= 0) {
      float t = (-qb - std::sqrt(h)) / qa;
      float y = baoa + t * bard;
      // y is the hit's distance along the axis times the axis length, so 0 and baba mark the two
      // ends.
      if (t >= 0 && y > 0 && y < baba) take(t);
    }
  }
  take(RayBall(ray, a, r));
  take(RayBall(ray, b, r));
  if (best && *best <= maxDistance) return best;
  return std::nullopt;
}

void CapsuleCollider::Load(const nlohmann::json& props) {
  LoadCollider(props, kTypeName);
  ReadProp(props, "radius", radius_, kTypeName);
  ReadProp(props, "height", height_, kTypeName);
  int dir = direction_;
  if (ReadProp(props, "direction", dir, kTypeName)) {
    if (dir >= 0 && dir <= 2)
      direction_ = dir;
    else
      Log::Warning("CapsuleCollider: direction must be 0, 1 or 2");
  }
}

}  // namespace islet
