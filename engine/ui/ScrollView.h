#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerEvent.h"

namespace islet {

class Node;

// A list that a finger drags inside a viewport. The content (a child rectangle of the
// viewport) moves along the enabled axes and is kept covering the viewport: it cannot be
// dragged past its ends, and content smaller than the viewport stays at the top left. The
// normalized position is 0..1 per axis, x 0 = left end, y 1 = top end. Drags on any element
// inside (an item's button) move the list, and such a drag cancels that element's click.
//
// Template properties: "viewport" (child path, "Viewport"), "content" (child path,
// "Viewport/Content"), "horizontal" (false), "vertical" (true), "draggable" (true).
class ScrollView : public ComponentBase<ScrollView, Behaviour>, public PointerListener {
 public:
  static constexpr const char* kTypeName = "ScrollView";

  // The viewport and content nodes, or null when the path finds nothing.
  Node* Viewport() const;
  Node* Content() const;

  bool Draggable() const { return draggable_; }
  // Whether a finger (or Drag) may move the list; code can always set the position.
  void SetDraggable(bool on) { draggable_ = on; }
  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }

  // Drags as a finger would, by a distance in canvas units (the content follows it).
  // Returns false, moving nothing, when not draggable, inactive or without content.
  bool Drag(Vector2 canvasDelta);
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);

  // Runs with the normalized position after every change of the content's position.
  Listeners<Vector2>& OnValueChanged() { return onValueChanged_; }

  bool HandlesDrag() const override { return true; }
  void OnDrag(const PointerEventData& e) override;

  void Load(const nlohmann::json& props) override;

 private:
  struct Extent {
    Vector2 contentMin, contentMax, viewMin, viewMax;
  };
  bool Measure(Extent& out) const;
  void MoveContent(Vector2 delta);

  std::string viewportPath_ = "Viewport";
  std::string contentPath_ = "Viewport/Content";
  bool horizontal_ = false;
  bool vertical_ = true;
  bool draggable_ = true;
  Listeners<Vector2> onValueChanged_;
};

}  // namespace islet
