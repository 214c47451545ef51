#pragma once
#include <optional>

#include "engine/physics/Collider.h"

namespace islet {

// A ball of a radius (scaled by the node's largest scale).
// Template property: "radius" (0.5).
class SphereCollider : public ComponentBase<SphereCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  void Load(const nlohmann::json& props) override;

 private:
  float radius_ = 0.5f;
};

// The distance along the ray (unit direction) to where it enters the ball, or nothing when it
// misses, starts inside or the ball lies behind. Shared by the capsule's ends.
std::optional<float> RayBall(const Ray& ray, const Vector3& centre, float radius);

}  // namespace islet
