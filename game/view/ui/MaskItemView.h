#pragma once
#include "engine/core/Object.h"
#include "game/view/ui/WindowType.h"

namespace islet {

class Node;

// One dimming backdrop: a node from the "WindowMask" template that lies directly under an
// open window with a mask. Backdrops are kept by the window manager for the whole run and
// handed from window to window; a window holds one only while it is open.
class MaskItemView {
 public:
  // Wraps the backdrop node (owned by the scene).
  explicit MaskItemView(Node* itemGO);

  // Places the backdrop directly under the window `winTR` (same parent and render layer, the
  // sibling index the window had, the window right above it), marks it Use and shows it.
  // A missing window or backdrop node changes nothing.
  void SetData(Node* winTR);
  // Marks the backdrop free and hides it.
  void ClearData();

  Node* ItemGO() const { return itemGO_.Get(); }
  UIMaskState State() const { return state_; }

 private:
  Weak<Node> itemGO_;
  UIMaskState state_ = UIMaskState::None;
};

}  // namespace islet
