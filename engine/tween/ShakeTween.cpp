/*
 * Begin draws the whole zig-zag up front as offsets from the stored local value, Apply walks along
 * that list, and ApplyEnd puts the stored value back. Each step writes base plus offset and never
 * adds to the current value, so errors do not build up.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace islet {
namespace {

// Draws yaw before pitch; changing the order or number of draws changes what a given seed
// produces.
Vector3 RandomDirection() {
  float yaw = Random::Range(0.0f, 360.0f);
  float pitch = Random::Range(-90.0f, 90.0f);
  return Quaternion::Euler(pitch, yaw, 0) * Vector3::Forward();
}

}  // namespace

ShakeTween::ShakeTween(Node* node, Kind kind, const Settings& settings)
    : node_(node), kind_(kind), settings_(settings) {
  duration_ = settings.duration;
  ease_ = Ease::Linear;
}

void ShakeTween::Begin() {
  basePosition_ = node_->LocalPosition();
  baseRotation_ = node_->LocalRotation();
  // At least two segments leave one random offset between the zero ends. A vibrato of 10 over 0.5
  // seconds gives 5 segments and 6 offsets.
  const int segments = std::max(2, static_cast<int>(std::lround(settings_.vibrato * settings_.duration)));
  offsets_.assign(1, Vector3::Zero());
  Vector3 dir = RandomDirection();
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      // Swing back past the middle, turned by up to `randomness` degrees.
      Vector3 axis = Vector3::Cross(dir, RandomDirection()).Normalized();
      // Parallel directions have a zero cross product, which cannot serve as an axis.
      if (axis == Vector3::Zero()) axis = Vector3::Up();
      float angle = Random::Range(-settings_.randomness, settings_.randomness);
      dir = Quaternion::AngleAxis(angle, axis) * (-dir);
    }
    // With 5 segments the factors are 0.8, 0.6, 0.4 and 0.2.
    float fade = settings_.fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
    offsets_.push_back(Vector3::Scale(dir, settings_.strength) * fade);
  }
  offsets_.push_back(Vector3::Zero());
}

void ShakeTween::Apply(float eased) {
  const int segments = static_cast<int>(offsets_.size()) - 1;
  float p = std::clamp(eased, 0.0f, 1.0f) * segments;
  // The cap keeps k + 1 inside the list when p equals segments; the blend factor is then 1.
  int k = std::min(static_cast<int>(p), segments - 1);
  Put(Vector3::Lerp(offsets_[k], offsets_[k + 1], p - k));
}

void ShakeTween::ApplyEnd() {
  if (kind_ == Kind::Rotation)
    node_->SetLocalRotation(baseRotation_);
  else
    node_->SetLocalPosition(basePosition_);
}

void ShakeTween::Put(const Vector3& offset) {
  if (kind_ == Kind::Rotation)
    node_->SetLocalRotation(baseRotation_ * Quaternion::Euler(offset));
  else
    node_->SetLocalPosition(basePosition_ + offset);
}

}  // namespace islet
