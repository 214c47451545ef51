#pragma once

namespace islet {

// Implemented by behaviours that react to the finger on their node's collider (a worker to
// rescue, a sign, a pressable 3D button). Every listener on the collider's node is told, in
// component order, while it is enabled and active.
class TapListener {
 public:
  virtual ~TapListener() = default;
  // The primary finger went down on the collider.
  virtual void OnPress() {}
  // The finger that pressed the collider lifted, wherever it is.
  virtual void OnRelease() {}
  // It lifted over the same collider: a tap.
  virtual void OnTap() {}
};

}  // namespace islet
