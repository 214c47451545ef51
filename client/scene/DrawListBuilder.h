#pragma once
#include <string>
#include <vector>

#include "client/scene/DrawList.h"
#include "client/scene/ModelLibrary.h"

namespace islet {
class CanvasLayer;
class Node;
class Outline;
}  // namespace islet

namespace islet::client {

// Builds a frame's draw list from the live scene and UI trees, reading only: what the tests
// run is what the player sees. The world is seen through the main camera at the screen size
// of Input; nodes inactive in the hierarchy, disabled renderers and shapes wholly outside the
// view (beyond the reach of their shadows) draw nothing. The UI is
// drawn layer by layer from the lowest sort order, each layer's tree in pre-order (a parent
// below its children, earlier siblings below later ones).
class DrawListBuilder {
 public:
  // Fills `out` (cleared first). `seconds` is the game time that animates particles and the sea.
  void Build(DrawList& out, double seconds);

 private:
  void VisitWorld(const Node* node, const Mat4& parent, const Outline* outline);
  // Where a UI tree is drawn: a screen layer, or the world seen through the camera (layer
  // null); scale is screen pixels per unit of its rectangles.
  struct UiSpace {
    const CanvasLayer* layer;
    float scale;
  };
  Vector2 ToScreen(const UiSpace& space, const Vector3& p) const;
  void VisitUi(const Node* node, const UiSpace& space, bool clipped, ScreenRect clip);
  void AddMesh(WorldShape s, PrimitiveShape shape, const Mat4& world, const Vector3& size);
  // The parts of a model on `node`, posed by the clip of its animator's state.
  void AddModel(WorldShape s, const Model& model, const Node* node, const Mat4& world);
  void AddSea(const MeshRenderer& mr, const Mat4& world);
  void AddLand(const Mat4& world, const Vector3& size);
  // The particles of a playing emitter on `node`, in the style its name calls for.
  void AddParticles(const Node* node, const Mat4& model, const Color& color);
  void AddSprite(const Mat4& model, const Color& color, bool circle);
  // The readable word over a picture whose sprite has one.
  void AddLabel(UiItem item, const std::string& text);
  void Push(WorldShape shape);

  DrawList* out_ = nullptr;
  Mat4 view_;
  Quaternion cameraRotation_;
  double seconds_ = 0;
  const Node* light_ = nullptr;
  std::vector<const Node*> worldUi_;
  // The animated hand of each character model drawn so far, by the node holding the model.
  std::vector<std::pair<const Node*, Mat4>> sockets_;
  std::vector<Mat4> pose_;
  float worldUnitPixels_ = 1;
  float viewHalfWidth_ = 0, viewHalfHeight_ = 0;  // the camera's box, world units
};

}  // namespace islet::client
