/*
 * Works out the geometry of drawn UI items and resets the per-frame list that
 * DrawListBuilder::Build fills. Build clears the list first, then appends to it; PictureQuads
 * later turns an item's corners, borders and texture region into quads.
 */
#include "client/scene/DrawList.h"

#include <algorithm>

namespace islet::client {

// Rectangles that don't overlap give an inverted result, which Empty() reports: x spans 0..10 and
// 20..30 give x0 = 20, x1 = 10.
ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ScreenRect UiItem::Bounds() const {
  ScreenRect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vector2& c : corners) {
    r.x0 = std::min(r.x0, c.x);
    r.y0 = std::min(r.y0, c.y);
    r.x1 = std::max(r.x1, c.x);
    r.y1 = std::max(r.y1, c.y);
  }
  return r;
}

std::vector<UiQuad> PictureQuads(const UiItem& item) {
  const Vector2 origin = item.corners[0];
  const Vector2 across = item.corners[3] - item.corners[0];
  // Corner 2 is never read: the item is taken to be a parallelogram, so rotation and scale carry
  // over.
  const Vector2 up = item.corners[1] - item.corners[0];
  const float width = across.Magnitude(), height = up.Magnitude();
  // Column and row edges: as fractions of the item, and in texture space (v grows downwards).
  float xs[4] = {0, 0, 1, 1}, ys[4] = {0, 0, 1, 1};  // from the left, from the bottom
  float us[4] = {item.uv[0], item.uv[0], item.uv[2], item.uv[2]};
  float vs[4] = {item.uv[3], item.uv[3], item.uv[1], item.uv[1]};
  int cols = 1, rows = 1;
  if (item.sliced && width > 0 && height > 0) {
    float l = item.border[0], t = item.border[1], r = item.border[2], b = item.border[3];
    // Borders too wide shrink in proportion: 30 + 30 across 40 gives kx = 2/3, so 20 each and no
    // middle column.
    float kx = l + r > width ? width / (l + r) : 1, ky = t + b > height ? height / (t + b) : 1;
    xs[1] = l * kx / width;
    xs[2] = 1 - r * kx / width;
    ys[1] = b * ky / height;
    ys[2] = 1 - t * ky / height;
    us[1] = item.uv[0] + item.uvBorder[0];
    us[2] = item.uv[2] - item.uvBorder[2];
    // Row 0 is the bottom, where v is largest, so its border is subtracted.
    vs[1] = item.uv[3] - item.uvBorder[3];
    vs[2] = item.uv[1] + item.uvBorder[1];
    cols = rows = 3;
  }
  auto at = [&](float fx, float fy) { return origin + across * fx + up * fy; };
  std::vector<UiQuad> quads;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      // A plain picture is one cell spanning edges 0 to 3.
      int x0 = rows == 1 ? 0 : col, x1 = rows == 1 ? 3 : col + 1;
      int y0 = rows == 1 ? 0 : row, y1 = rows == 1 ? 3 : row + 1;
      if (xs[x1] <= xs[x0] || ys[y1] <= ys[y0]) continue;
      UiQuad q;
      q.corners[0] = at(xs[x0], ys[y0]);
      q.corners[1] = at(xs[x0], ys[y1]);
      q.corners[2] = at(xs[x1], ys[y1]);
      q.corners[3] = at(xs[x1], ys[y0]);
      q.uv[0] = {us[x0], vs[y0]};
      q.uv[1] = {us[x0], vs[y1]};
      q.uv[2] = {us[x1], vs[y1]};
      q.uv[3] = {us[x1], vs[y0]};
      quads.push_back(q);
    }
  return quads;
}

// Size, light and view fields keep their previous values.
void DrawList::Clear() {
  hasCamera = false;
  hasSea = false;
  lands.clear();
  risenLands.clear();
  opaque.clear();
  translucent.clear();
  particles.clear();
  ui.clear();
}

// The pointer is into `ui`, so adding items or clearing may invalidate it.
const UiItem* DrawList::FindUi(const Node* node, UiItemKind kind) const {
  for (const UiItem& item : ui)
    if (item.node == node && item.kind == kind) return &item;
  return nullptr;
}

}  // namespace islet::client
