#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/render/Ray.h"

namespace islet {

class Collider;
class Node;

// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Node* node = nullptr;
  Vector3 point;
  float distance = 0;
};

// A shape on a node that ray casts and taps can hit (a worker waiting to be rescued, a sign in
// the world, a pressable 3D button). Only enabled colliders on nodes active in the hierarchy
// take part. Shapes follow the node's world transform; a ray that starts inside a shape does
// not hit it.
//
// Template properties (every shape): "center" ([0, 0, 0], local), "enabled" (true).
class Collider : public Behaviour {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c) { center_ = c; }

  // The distance along the ray (unit direction) to the first point of this shape, when it is
  // met within maxDistance.
  virtual std::optional<float> Intersect(const Ray& ray, float maxDistance) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider& o) : Behaviour(o), center_(o.center_) {}
  void LoadCollider(const nlohmann::json& props, const char* context);

 private:
  Vector3 center_;
};

}  // namespace islet
