#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

namespace islet {

// A shake of a node's local rotation or local position: a zig-zag through random offsets
// that starts and ends on the value found when it begins. The offsets are drawn from the
// run's seeded Random when the shake begins, so a run with the same seed shakes the same.
// Shakes advance linearly unless an ease is set. Start one through NodeTweens.
class ShakeTween : public Tween {
 public:
  enum class Kind { Rotation, Position };
  struct Settings {
    float duration = 0;
    Vector3 strength;       // largest offset per axis (degrees or units)
    float vibrato = 10;     // direction changes per second
    float randomness = 90;  // degrees a new direction may stray from the reverse of the last
    bool fadeOut = true;    // offsets shrink to nothing toward the end
  };

  ShakeTween(Node* node, Kind kind, const Settings& settings);

 protected:
  void Begin() override;
  void Apply(float eased) override;
  void ApplyEnd() override;

 private:
  void Put(const Vector3& offset);

  Node* node_;  // alive while the tween runs: it is the tween's target
  Kind kind_;
  Settings settings_;
  Vector3 basePosition_;
  Quaternion baseRotation_;
  std::vector<Vector3> offsets_;  // zero, the random offsets, zero
};

}  // namespace islet
