#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "client/scene/Mat4.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace islet::client {

struct Model;
struct ModelMesh;

// One primitive of the world, placed and coloured. The model scales a unit shape (centred,
// one unit across) to the renderer's size; a part of a loaded model draws its mesh instead,
// placed by `model` and coloured by its vertices times `color`.
struct WorldShape {
  PrimitiveShape shape = PrimitiveShape::Cube;
  const ModelMesh* mesh = nullptr;
  const Model* source = nullptr;  // the model the mesh belongs to
  std::string_view clip;          // the clip the part is posed by, empty at rest
  Mat4 model;
  Color color;
  float depth = 0;     // distance in front of the camera, for sorting
  bool lit = true;     // shaded by the light; camera-facing sprites are not
  bool inView = true;  // false beside the view, where a shape only casts a shadow into it
  bool outlined = false;
  Color outlineColor;
  float outlineWidth = 0;
};

// One particle of an effect: a camera-facing soft round spot `size` across, added to what lies
// behind it when `additive` (sparkles and glows), blended over it otherwise (dust, smoke).
struct Particle {
  Vector3 at;
  float size = 0;
  Color color;
  bool additive = false;
  float depth = 0;  // distance in front of the camera, for sorting
};

// A screen rectangle in pixels, origin bottom left.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  ScreenRect Intersect(const ScreenRect& o) const;
};

enum class UiItemKind { Shape, Text };

// One thing the UI draws, in drawing order: a coloured shape (optionally a circle, optionally
// filled only in part) or a line of text.
struct UiItem {
  UiItemKind kind = UiItemKind::Shape;
  Vector2 corners[4];  // screen pixels: lower left, upper left, upper right, lower right
  Color color;
  bool circle = false;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  std::string text;
  float fontPixels = 0;
  TextAlign align = TextAlign::Center;
  bool clipped = false;
  ScreenRect clip;
  const Node* node = nullptr;  // the graphic's node, to find an item again
  // A picture of a PNG atlas drawn over the corners and tinted by the colour, in place of the
  // plain shape; an empty path draws the plain shape.
  std::string image;           // the image's resource path, "Atlas/Skin.png"
  float uv[4] = {0, 0, 1, 1};  // the region: u0, v0 (top left), u1, v1, as fractions of the image
  // A nine-slice picture: the widths of its corners, left, top, right, bottom, in screen
  // pixels (they keep their size while the middle stretches) and as fractions of the image.
  bool sliced = false;
  float border[4] = {0, 0, 0, 0};
  float uvBorder[4] = {0, 0, 0, 0};

  ScreenRect Bounds() const;
};

// One quad of a UI item's picture: corners as UiItem's, with their texture coordinates.
struct UiQuad {
  Vector2 corners[4];
  Vector2 uv[4];
};
// The quads that draw an item: one for a plain picture, up to nine for a nine-slice one (the
// corners keep their size; when the item is smaller than its corners they shrink alike).
std::vector<UiQuad> PictureQuads(const UiItem& item);

// Everything one frame draws: the camera, the world's shapes (opaque ones, then translucent
// ones back to front, then the particles) and the UI items bottom to top. Built headless from the live scene.
struct DrawList {
  int width = 0, height = 0;
  Mat4 viewProjection;
  Vector3 lightDirection{0, -1, 0};  // where the light shines to, world space
  Color clearColor{0.16f, 0.71f, 0.96f, 1};
  bool hasCamera = false;
  Vector3 viewDirection{0, 0, 1};  // where the camera looks, world space
  // The ground the camera sees: the point on y = 0 at the screen's centre and a radius around
  // it that holds the whole view (the sun's shadows are cast inside it).
  Vector3 viewFocus;
  float viewRadius = 0;
  double seconds = 0;  // the game time, for what moves by itself (the sea)
  // The sea: a level plane (its centre, size across x and z), drawn as moving water
  // that is lighter over the shallows around the lands (boxes in x, z: min x, min z, max x,
  // max z) and deeper away from them.
  bool hasSea = false;
  Vector3 seaCentre;
  float seaWidth = 0, seaDepth = 0;
  std::vector<std::array<float, 4>> lands;
  // The boxes of the lands at rest, whose ground stands above the sea: under them (away from
  // their shores) the sea never shows.
  std::vector<std::array<float, 4>> risenLands;
  std::vector<WorldShape> opaque;
  std::vector<WorldShape> translucent;
  // The effects' particles, drawn over the translucent shapes; `viewRight` and `viewUp` are
  // the camera's axes in world space, which the particles face.
  std::vector<Particle> particles;
  Vector3 viewRight{1, 0, 0}, viewUp{0, 1, 0};
  std::vector<UiItem> ui;

  void Clear();
  // The first UI item of a node (the build button's image, a tip's text), or null.
  const UiItem* FindUi(const Node* node, UiItemKind kind) const;
};

}  // namespace islet::client
