#pragma once
#include "engine/core/Vector2.h"

namespace islet::client {

// A mouse wheel's notch as the two-finger pinch a phone would make around the cursor, played
// into the engine's touches over three game steps: the fingers go down, move apart (a notch up:
// zoom in) or together, and are cancelled, not lifted, so that they tap nothing.
class WheelPinch {
 public:
  // The fingers it uses; a mouse is finger 0, so real fingers come after these.
  static constexpr int kFingerA = 1, kFingerB = 2;

  // Starts a pinch around `centre` (screen pixels); ignored while one is under way.
  void Start(Vector2 centre, bool zoomIn);
  bool Active() const { return stage_ >= 0; }
  // Call before each game step: feeds the next stage of a pinch under way.
  void BeforeStep();

 private:
  int stage_ = -1;
  Vector2 centre_;
  float from_ = 0, to_ = 0;
};

}  // namespace islet::client
