#pragma once
#include <optional>

#include "engine/physics/Collider.h"

namespace islet {

// A box of a size in local units, turned and scaled with the node.
// Template property: "size" ([1, 1, 1]).
class BoxCollider : public ComponentBase<BoxCollider, Collider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& s) { size_ = s; }
  std::optional<float> Intersect(const Ray& ray, float maxDistance) const override;
  void Load(const nlohmann::json& props) override;

 private:
  Vector3 size_ = Vector3::One();
};

}  // namespace islet
