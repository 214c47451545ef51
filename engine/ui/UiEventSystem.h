#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerEvent.h"

namespace islet {

class Component;
class Graphic;
class Node;

// Finds what a pointer touches in the UI and delivers pointer events. Hit testing goes from the
// topmost layer down and, inside a layer, from the last drawn element back: the first graphic
// that is a raycast target, enabled, active, not clipped away and not under a group that lets
// pointers through, and whose rectangle holds the point, is hit.
//
// Each finger is followed from down to up: the receivers for down/up, click, drag and enter are
// chosen at the down (nearest listener from the hit graphic up its ancestors), a move past the
// drag threshold starts a drag (and cancels the click), and the click goes out when the finger
// is released over the same click receiver. The tap router feeds it from the touch screen.
class UiEventSystem {
 public:
  // A move farther than this from the press point (screen pixels) is a drag.
  static constexpr float kDragThreshold = 10;

  static UiEventSystem& Instance();

  // The topmost graphic under the screen point (the screen layers first, then the panels placed
  // in the world, see WorldUi), or null.
  static Graphic* HitTest(Vector2 screen);

  // Pointer life of one finger. PointerDown returns whether the UI caught the pointer (a
  // graphic was hit); the other calls do nothing for a finger the UI did not catch.
  bool PointerDown(int fingerId, Vector2 position);
  void PointerMove(int fingerId, Vector2 position);
  void PointerUp(int fingerId, Vector2 position);
  // The finger was taken away (no click); drags end.
  void PointerCancel(int fingerId);
  // Whether the UI holds this finger (it went down on a graphic and is not released).
  bool Holds(int fingerId) const;
  // Whether a finger that went down on this click receiver is still held over it without
  // having started a drag: releasing it now would click it. Drawing uses it for the pressed look.
  bool HeldOver(const Component* clickReceiver) const;

 private:
  struct Press {
    int fingerId;
    PointerEventData data;
    Weak<Component> down, click, drag, enter;
    bool eligibleForClick = true;
  };
  Press* Find(int fingerId);
  // Whether lifting the press's finger at `position` would click: it may still click, and the
  // graphic there hands the click to the same receiver it went down on.
  bool WouldClick(const Press& p, Vector2 position) const;
  void End(int fingerId, bool released, Vector2 position);

  std::vector<Press> presses_;
};

}  // namespace islet
