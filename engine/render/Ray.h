#pragma once
#include "engine/core/Vector3.h"

namespace islet {

// A ray in world space; direction is a unit vector.
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace islet
