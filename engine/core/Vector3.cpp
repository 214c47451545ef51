/*
 * Two ways to approach a target step by step: a capped straight move, and a spring whose speed
 * lives in the caller's velocity.
 */
#include "engine/core/Vector3.h"

#include <algorithm>

namespace islet {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  // The tiny-distance test also keeps the division below from dividing by zero when maxDelta is
  // negative.
  if (dist <= maxDelta || dist < 1e-6f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vector3 out = target + (change + temp) * exp;
  // Do not overshoot.
  if (Vector3::Dot(target - current, out - target) > 0) {
    out = target;
    velocity = (out - target) / std::max(deltaTime, 1e-6f);
  }
  return out;
}

}  // namespace islet
