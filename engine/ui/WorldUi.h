#pragma once
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace islet {

class Node;

// UI placed in the world (the panel over a building site): a tree of rectangles whose top
// rectangles hang under a plain scene node, the holder. It is drawn flat on the screen at the
// screen point of its holder and at one size whatever the camera's zoom and angle, so that its
// words stay legible and its buttons big enough for a finger: a unit of its rectangles is
// PixelsPerUnit screen pixels, times the holder's own scale (a panel popping in grows).
// Drawing and hit-testing both go through here, so a tap lands where the panel is drawn.
class WorldUi {
 public:
  // Screen pixels per unit of a world panel on a screen `screenHeight` pixels high.
  static float PixelsPerUnit(int screenHeight);
  // The screen point (pixels, origin bottom left) of a world point of a panel under `holder`,
  // at the screen size of Input; nothing without a main camera.
  static std::optional<Vector2> ToScreen(const Node* holder, const Vector3& world);
  // The point of the holder's local plane (its rectangles' parent space) under a screen point;
  // nothing without a main camera or for a holder of no size.
  static std::optional<Vector2> FromScreen(const Node* holder, Vector2 screen);
  // The holders active in the scene, in scene order (later ones are drawn on top).
  static std::vector<const Node*> Holders();
};

}  // namespace islet
