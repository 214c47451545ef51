/*
 * Moves a level's node under its parent on construction, tolerating null.
 */
#include "game/view/world/LevelInfo.h"

#include "engine/core/Node.h"

namespace islet {

LevelInfo::LevelInfo(Node* node, Node* parent) : itemGO(node) {
  if (node) node->SetParent(parent, true);
}

}  // namespace islet
