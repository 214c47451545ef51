#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "client/scene/DrawList.h"
#include "client/scene/ModelLibrary.h"

namespace islet {
class CanvasLayer;
class UiStrings;
class Node;
class Outline;
class UiButton;
class UiImage;
struct Sprite;
}  // namespace islet

namespace islet::client {

// Builds a frame's draw list from the live scene and UI trees, reading only: what the tests
// run is what the player sees. The world is seen through the main camera at the screen size
// of Input; nodes inactive in the hierarchy, disabled renderers and shapes wholly outside the
// view (beyond the reach of their shadows) draw nothing. The UI is
// drawn layer by layer from the lowest sort order, each layer's tree in pre-order (a parent
// below its children, earlier siblings below later ones).
//
// Motion that is drawing only is added here, from the engine's unscaled clock: a window
// without an animation of its own scales and fades in when it appears and out when it goes
// (its last picture is replayed), a held button shrinks and darkens, and UiMotion hints bob,
// pulse, spread, bump and sparkle. None of it moves a rectangle the game or a tap reads.
class DrawListBuilder {
 public:
  // Fills `out` (cleared first). `seconds` is the game time that animates particles and the sea.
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
  // A uniform scale and a move of what a subtree draws, with its opacity and shade:
  // p -> p * scale + move (screen pixels).
  struct Motion {
    float scale = 1;
    Vector2 move;
    float alpha = 1;
    float shade = 1;
    Vector2 Apply(Vector2 p) const { return p * scale + move; }
    // This motion applied after `inner`.
    Motion After(const Motion& inner) const;
    // Scaling by k about a screen point.
    static Motion About(Vector2 centre, float k);
  };
  void VisitUi(const Node* node, const UiSpace& space, bool clipped, ScreenRect clip, Motion motion);
  // The components of a UI node that drawing reads, found in one pass over them.
  struct UiParts;
  // The motion a node adds for itself and its children (a window appearing, a held button, a
  // UiMotion hint); `rect` is its drawn rectangle before it.
  Motion NodeMotion(const Node* node, const UiParts& parts, const UiItem& rect, const UiSpace& space);
  // Sets the item's picture from the sprite's image when that image can be drawn; `button` is
  // the image's node's button, if it has one.
  bool SetPicture(UiItem& item, const Sprite& sprite, const UiImage& image, const UiButton* button,
                  const UiSpace& space, float nodeScale);
  // The sparkles of a burst and the pictures it sends flying to their points.
  void AddSparkles(const UiParts& parts, const UiItem& rect, const UiSpace& space, double shownAt);
  // An item drawing a sprite (its picture, else its stand-in shape) over a square.
  UiItem SpriteItem(const std::string& spritePath, Vector2 centre, float half, float alpha);
  // Whether the image file of an atlas is there to be drawn (looked up once per path).
  bool ImageExists(const std::string& resourcePath);
  // The unscaled time at which a window or sparkling node was first seen in a row of builds.
  double ShownAt(const Node* node);
  void AddMesh(WorldShape s, PrimitiveShape shape, const Mat4& world, const Vector3& size);
  // The parts of a model on `node`, posed by the clip of its animator's state.
  void AddModel(WorldShape s, const Model& model, const Node* node, const Mat4& world);
  void AddSea(const MeshRenderer& mr, const Mat4& world);
  // A land's box in x, z (min x, min z, max x, max z), kept for the sea.
  std::array<float, 4> AddLand(const Mat4& world, const Vector3& size);
  // The particles of a playing emitter on `node`, in the style its name calls for.
  void AddParticles(const Node* node, const Mat4& model, const Color& color);
  // One effect's particles about `centre`, in the style its name calls for; `salt` tells
  // effects of one style apart.
  void Emit(std::string_view effect, const Vector3& centre, const Color& color, int salt);
  // The smoke of forges and the churn and glow of fill markers that workers are at.
  void AddWorkEffects();
  // The nearest point of the sea beside `p`: `p` itself unless it stands on a land.
  Vector3 WaterBeside(Vector3 p) const;
  // Whether the land of a ground rests at its anchor, not on its way up to it.
  static bool Risen(const Node* ground);
  // A splash along the shores of a land (its box) on its way up to its anchor.
  void AddSplash(const std::array<float, 4>& box);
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
  // The animated hand of each character model drawn so far, by the node holding the model.
  std::vector<std::pair<const Node*, Mat4>> sockets_;
  std::vector<Mat4> pose_;
  // Where the workers forging and digging stand, the forges' chimney tops and the fill
  // markers, this build.
  std::vector<Vector3> forgers_, diggers_, chimneys_, markers_;
  float viewHalfWidth_ = 0, viewHalfHeight_ = 0;  // the camera's box, world units

  double now_ = 0, lastBuild_ = -1e9;
  struct Seen {
    double since = 0;
    double lastBuild = 0;
  };
  std::map<const Node*, Seen> seen_;
  // What a window without a close animation of its own drew last, to replay as it goes.
  struct Ghost {
    const CanvasLayer* layer = nullptr;
    std::vector<UiItem> items;
    double lastBuild = 0;
    double goneAt = -1;
  };
  std::map<const Node*, Ghost> ghosts_;
  std::map<std::string, bool> imageExists_;
};

}  // namespace islet::client
