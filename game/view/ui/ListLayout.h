#pragma once
#include "engine/core/Vector2.h"

namespace islet {

class Node;

// Places the pooled items of a scrolling list under its content in rows of `columns`, from the
// top left, and sizes the content to hold them all.
struct ListLayout {
  static void Place(Node* content, int columns, Vector2 itemSize, Vector2 gap);
};

}  // namespace islet
