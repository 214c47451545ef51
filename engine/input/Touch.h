#pragma once
#include "engine/core/Vector2.h"

namespace islet {

// The life of one finger on the screen, as seen in one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in the current frame. Positions are screen pixels, origin at the bottom left,
// y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;

  // Down or moving: the finger is on the glass this frame.
  bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace islet
