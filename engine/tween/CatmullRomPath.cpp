/*
 * The constructor samples the whole curve once into a table of points with the running length at
 * each, and PointAt only searches that table and interpolates between two neighbours. samples_ and
 * distances_ grow together, so one index serves both.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace islet {

Vector3 CatmullRomPath::Segment(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution) {
  for (auto& p : points)
    if (points_.empty() || !(points_.back() == p)) points_.push_back(p);
  if (points_.empty()) return;
  resolution = std::max(1, resolution);
  samples_.push_back(points_.front());
  distances_.push_back(0);
  const size_t n = points_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3& p1 = points_[i];
    const Vector3& p2 = points_[i + 1];
    Vector3 p0 = i > 0 ? points_[i - 1] : p1 * 2 - p2;
    Vector3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2 - p1;
    for (int k = 1; k <= resolution; ++k) {
      // The last sample of a segment is the control point itself, so rounding in Segment cannot
      // shift it.
      Vector3 s = k == resolution ? p2 : Segment(p0, p1, p2, p3, static_cast<float>(k) / resolution);
      length_ += Vector3::Distance(samples_.back(), s);
      samples_.push_back(s);
      distances_.push_back(length_);
    }
  }
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
  if (samples_.empty()) return Vector3::Zero();
  if (fraction <= 0) return samples_.front();
  // A single point has length 0 and is returned for every fraction.
  if (fraction >= 1 || length_ <= 0) return samples_.back();
  float d = fraction * length_;
  // Finds the first sample farther along than d. With running lengths 0, 2, 6 and d = 3 that is
  // index 2, and f = (3 - 2) / (6 - 2) = 0.25. Index i - 1 exists because the first length is 0
  // and d is not negative.
  auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
  size_t i = static_cast<size_t>(it - distances_.begin());
  if (i >= samples_.size()) return samples_.back();
  float d0 = distances_[i - 1], d1 = distances_[i];
  float f = d1 > d0 ? (d - d0) / (d1 - d0) : 1.0f;
  return Vector3::Lerp(samples_[i - 1], samples_[i], f);
}

}  // namespace islet
