#include "client/scene/DrawList.h"

#include <algorithm>

namespace islet::client {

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

void DrawList::Clear() {
  hasCamera = false;
  hasSea = false;
  lands.clear();
  opaque.clear();
  translucent.clear();
  ui.clear();
}

const UiItem* DrawList::FindUi(const Node* node, UiItemKind kind) const {
  for (const UiItem& item : ui)
    if (item.node == node && item.kind == kind) return &item;
  return nullptr;
}

}  // namespace islet::client
