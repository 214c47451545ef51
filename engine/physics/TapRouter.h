#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace islet {

class Collider;
class Node;

// Routes the touch screen to the UI and the world each frame, right after the touches are
// updated: every finger goes to the UI event system first; a primary finger that lands on no UI
// graphic goes on to the nearest live collider under it (seen through the main camera), whose
// node's tap listeners get press, release and tap. So a tap on a button never reaches a
// collider behind it.
//
// The engine does not create it by itself: the boot (and any test that feeds touches and
// expects taps) calls Instance() once, after the engine exists.
class TapRouter {
 public:
  static TapRouter& Instance();

  TapRouter();
  ~TapRouter();
  TapRouter(const TapRouter&) = delete;
  TapRouter& operator=(const TapRouter&) = delete;

  // Taps a node as a finger would, for tests and the simulator: when the node has an enabled
  // collider and is active in the hierarchy, its tap listeners get press, release and tap and
  // true is returned; otherwise nothing happens and false is returned.
  static bool TapNode(Node* node);

  // The collider the primary finger pressed and still holds, or null.
  Collider* Pressed() const { return pressed_.Get(); }

  // One frame of routing; run by the engine's Input phase.
  void Step();

 private:
  Weak<Collider> pressed_;
  int pressedFinger_ = -1;
  int systemId_ = 0;
};

}  // namespace islet
