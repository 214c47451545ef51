#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

namespace islet {

class Node;

// What a pointer event tells its receiver. Positions are screen pixels (origin bottom left).
struct PointerEventData {
  int fingerId = 0;
  Vector2 position;       // where the pointer is now
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where it went down
  Node* target = nullptr;  // the UI node the pointer hit (the graphic under it), or null
  bool dragging = false;   // it moved past the drag threshold since it went down
};

// Implemented by UI behaviours that react to pointers. An event goes to the nearest node, from
// the graphic that was hit up through its ancestors, with a listener that handles that kind of
// event (a label inside a button passes its tap to the button). Every callback is optional.
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  // Which kinds this listener takes; events of other kinds go on up to an ancestor.
  virtual bool HandlesDown() const { return false; }
  virtual bool HandlesClick() const { return false; }
  virtual bool HandlesDrag() const { return false; }
  virtual bool HandlesEnter() const { return false; }

  virtual void OnPointerDown(const PointerEventData&) {}
  // To the receiver of the down, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEventData&) {}
  // Released over the same receiver it went down on, without a drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
  // The pointer, while down, came over / left the receiver.
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace islet
