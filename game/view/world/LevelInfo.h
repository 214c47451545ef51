#pragma once
#include "engine/core/Object.h"

namespace islet {

class Node;

// A playable level's scene node and whether it was won: a holder of a scene node, so the view
// side's. Nothing in the game creates one yet; the level manager keeps the slot for it.
class LevelInfo {
 public:
  // Puts `itemGO` under `parent` (world transform kept) and marks the level as won.
  LevelInfo(Node* itemGO, Node* parent);
  void SetSucceed(bool value) { IsSucceed = value; }
  Node* ItemGO() const { return itemGO.Get(); }

  bool IsSucceed = true;

 private:
  Weak<Node> itemGO;
};

}  // namespace islet
