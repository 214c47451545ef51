#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace islet::client {

// A 4x4 transform, column-major as OpenGL takes it (m[column * 4 + row]).
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  // Translation * rotation * scale: the placement of a node's shape.
  static Mat4 Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // The orthographic projection of a camera's local space: x in [-halfWidth, halfWidth],
  // y in [-halfHeight, halfHeight] and z in [near, far] onto -1..1.
  static Mat4 Ortho(float halfWidth, float halfHeight, float near, float far);
  // The inverse of a rigid placement (a camera's view).
  static Mat4 InverseRigid(const Vector3& position, const Quaternion& rotation);

  Mat4 operator*(const Mat4& o) const;
  Vector3 TransformPoint(const Vector3& p) const;
  float At(int row, int column) const { return m[column * 4 + row]; }
};

}  // namespace islet::client
