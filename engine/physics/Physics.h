#pragma once
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/physics/Collider.h"

namespace islet {

// Ray casts against the live colliders (enabled, on nodes active in the hierarchy).
class Physics {
 public:
  // The nearest hit within maxDistance among colliders whose node's layer is in layerMask (bit
  // per layer; all by default), or nothing.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f, unsigned layerMask = ~0u);
  // The nearest collider under a screen point, seen through the main camera; nothing without a
  // camera.
  static std::optional<RaycastHit> RaycastScreen(Vector2 screen);
};

}  // namespace islet
