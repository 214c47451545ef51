#pragma once
#include <optional>

#include "engine/physics/Collider.h"

namespace islet {

// A capsule: a cylinder with half-ball ends, along one local axis (0 = x, 1 = y, 2 = z). The
// height is end to end, caps included (at least twice the radius); the radius scales with the
// larger of the two other axes' scales. Workers carry one for taps.
// Template properties: "radius" (0.5), "height" (2), "direction" (1).
class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "CapsuleCollider";
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  int Direction() const { return direction_; }
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  void Load(const nlohmann::json& props) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace islet
