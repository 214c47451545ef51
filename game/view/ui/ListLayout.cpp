/*
 * Lays out a list's children on a fixed grid, then sizes the content to the rows used and runs
 * layout on it.
 */
#include "game/view/ui/ListLayout.h"

#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"

namespace islet {

void ListLayout::Place(Node* content, int columns, Vector2 itemSize, Vector2 gap) {
  auto* contentRect = content ? content->GetComponent<UiRect>() : nullptr;
  if (!contentRect || columns < 1) return;
  int placed = 0;
  for (const auto& child : content->Children()) {
    auto* rect = child->GetComponent<UiRect>();
    if (!rect || !child->ActiveSelf()) continue;
    int row = placed / columns, col = placed % columns;
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(itemSize);
    // With columns 2, items 100 by 50 and gaps of 10, the fourth shown child (placed 3, so row 1,
    // col 1) lands at x 120, y -70.
    rect->SetAnchoredPosition({gap.x + col * (itemSize.x + gap.x), -gap.y - row * (itemSize.y + gap.y)});
    ++placed;
  }
  int rows = (placed + columns - 1) / columns;
  Vector2 size = contentRect->SizeDelta();
  contentRect->SetSizeDelta({size.x, gap.y + rows * (itemSize.y + gap.y)});
  UiRect::Layout(content);
}

}  // namespace islet
