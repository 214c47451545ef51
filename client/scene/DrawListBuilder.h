#pragma once
#include <string>
#include <vector>

#include "client/scene/DrawList.h"

namespace islet {
class CanvasLayer;
class UiStrings;
class Node;
class Outline;
}  // namespace islet

namespace islet::client {

// Builds a frame's draw list from the live scene and UI trees, reading only: what the tests
// run is what the player sees. The world is seen through the main camera at the screen size
// of Input; nodes inactive in the hierarchy and disabled renderers draw nothing. The UI is
// drawn layer by layer from the lowest sort order, each layer's tree in pre-order (a parent
// below its children, earlier siblings below later ones).
class DrawListBuilder {
 public:
  // Fills `out` (cleared first). `seconds` is the game time that animates the particle puffs.
  void Build(DrawList& out, double seconds);
  // The table the texts are drawn through (not owned; it must outlive the builder's use).
  // Without one a text draws its id.
  void SetStrings(const UiStrings* strings) { strings_ = strings; }

 private:
  void VisitWorld(const Node* node, const Mat4& parent, const Outline* outline);
  // Where a UI tree is drawn: a screen layer, or flat at the screen point of its holder in
  // the world (layer null); scale is screen pixels per unit of its rectangles.
  struct UiSpace {
    const CanvasLayer* layer;
    float scale;
    const Node* holder = nullptr;
  };
  Vector2 ToScreen(const UiSpace& space, const Vector3& p) const;
  void VisitUi(const Node* node, const UiSpace& space, bool clipped, ScreenRect clip);
  void AddMesh(WorldShape s, PrimitiveShape shape, const Mat4& world, const Vector3& size);
  void AddPuffs(const Mat4& model, const Color& color);
  void AddSprite(const Mat4& model, const Color& color, bool circle);
  // The readable word over a picture whose sprite has one.
  void AddLabel(UiItem item, const std::string& text);
  void Push(WorldShape shape);

  std::string Drawn(const std::string& id) const;

  const UiStrings* strings_ = nullptr;
  DrawList* out_ = nullptr;
  Mat4 view_;
  Quaternion cameraRotation_;
  double seconds_ = 0;
  const Node* light_ = nullptr;
  std::vector<const Node*> worldUi_;
};

}  // namespace islet::client
