/*
 * Builds and applies column-major matrices that act on column vectors, so in a product the
 * right-hand one applies first: projection * view takes a world point through the view, then the
 * projection.
 */
#include "client/scene/Mat4.h"

namespace islet::client {

Mat4 Mat4::Compose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                     rotation * Vector3{0, 0, scale.z}};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.m[c * 4 + 0] = axes[c].x;
    r.m[c * 4 + 1] = axes[c].y;
    r.m[c * 4 + 2] = axes[c].z;
  }
  r.m[12] = position.x;
  r.m[13] = position.y;
  r.m[14] = position.z;
  return r;
}

Mat4 Mat4::Ortho(float halfWidth, float halfHeight, float near, float far) {
  Mat4 r;
  r.m[0] = 1 / halfWidth;
  r.m[5] = 1 / halfHeight;
  // With near 1 and far 101 these are 0.02 and -1.02, so z = 1 maps to -1 and z = 101 to 1. Equal
  // planes would divide by zero.
  r.m[10] = 2 / (far - near);
  r.m[14] = -(far + near) / (far - near);
  return r;
}

Mat4 Mat4::InverseRigid(const Vector3& position, const Quaternion& rotation) {
  Quaternion inv = rotation.Inverse();
  Vector3 axes[3] = {inv * Vector3::Right(), inv * Vector3::Up(), inv * Vector3::Forward()};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.m[c * 4 + 0] = axes[c].x;
    r.m[c * 4 + 1] = axes[c].y;
    r.m[c * 4 + 2] = axes[c].z;
  }
  // Undoing the placement moves first and rotates second, so the translation has to be rotated as
  // well.
  Vector3 t = inv * (-position);
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

// The bottom row is ignored, which is right for the matrices built here: theirs stays 0, 0, 0, 1.
Vector3 Mat4::TransformPoint(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

}  // namespace islet::client
