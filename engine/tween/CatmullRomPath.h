#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace islet {

// A Catmull-Rom curve through a list of points, measured by length so that a fraction of
// the way is a fraction of the distance (an even speed along the curve). The ends are
// extended by mirroring, so the curve leaves the first point toward the second and arrives
// at the last point from the one before it. Consecutive equal points are merged.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  // `resolution` samples per segment (at least 1) approximate the length.
  CatmullRomPath(std::vector<Vector3> points, int resolution);

  // The point at `fraction` (clamped to [0, 1]) of the length: exactly the first point at
  // 0 and the last at 1. An empty path gives the zero vector.
  Vector3 PointAt(float fraction) const;
  float Length() const { return length_; }
  bool Empty() const { return points_.empty(); }

  // The curve between points i and i+1 at parameter t in [0, 1] (uniform Catmull-Rom).
  static Vector3 Segment(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

 private:
  std::vector<Vector3> points_;
  std::vector<Vector3> samples_;
  std::vector<float> distances_;  // running length at each sample
  float length_ = 0;
};

}  // namespace islet
