#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class Node;
class UiImage;
class UiRect;
class UiText;

// One material counter of the HUD's top bar ("Wood" ... under the counter window's "Root"):
// the stored amount and the limit of one warehouse, shown once that warehouse is unlocked.
// It reads the current world's warehouses at each use, so it survives a world switch.
class NumericalItemView {
 public:
  static constexpr int CUR_POS_Y = -75;
  // The height a newly shown counter drops in from, and the times of its moves.
  static constexpr float kDropFromY = 75;
  static constexpr float kDropTime = 0.5f;

  // Keeps the node and its child index under "Root"; finds "Image", "Text" and the placement.
  NumericalItemView(Node* node, int index);

  void SetData(MaterialType type);
  // "count/limit" of the kind; only while the node is shown (and a world is loaded).
  void RefreshText();
  // Nothing when the node's own state already matches; showing drops it in from above.
  void Show(bool isShow);
  // The anchored x to `x` over `duration` (0: at once). A move still under way is stopped
  // first, so two moves never write the same value.
  void MoveX(float x, float duration);
  // World position of the icon, the target of the fly effect.
  Vector3 GetIconPos() const;
  // The node under the object pool's root, hidden (world switch).
  void Clear();

  int Index = 0;
  Node* ItemGO() const { return itemGO.Get(); }
  MaterialType materialType = MaterialType::None;

 private:
  Weak<Node> itemGO;
  UiImage* icon = nullptr;
  UiRect* rt = nullptr;
  UiText* txtMaterialCount = nullptr;
  TweenHandle moveXTween;
  int shownCount = -1;  // the count last shown, -1 before the first (no bump then)
};

}  // namespace islet
