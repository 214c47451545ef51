#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"

namespace islet {

class Node;

// Opacity and pointer rules for a whole subtree (a window fades through it). The alpha
// multiplies the drawn alpha of every graphic below; with interactable off, buttons below
// ignore clicks; with blocks-raycasts off, graphics below let pointers pass through. Nested
// groups multiply and combine. A disabled group has no effect.
//
// Template properties: "alpha" (0..1, 1), "interactable" (true), "blocksRaycasts" (true).
class OpacityGroup : public ComponentBase<OpacityGroup, Behaviour> {
 public:
  static constexpr const char* kTypeName = "OpacityGroup";

  float Alpha() const { return alpha_; }
  // Clamped to 0..1.
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Product of the alphas of the enabled groups on the node and its ancestors (1 with none).
  static float EffectiveAlpha(const Node* node);
  // False when an enabled group on the node or an ancestor is not interactable.
  static bool AllowsInteraction(const Node* node);
  // False when an enabled group on the node or an ancestor does not block raycasts.
  static bool AllowsRaycasts(const Node* node);

  void Load(const nlohmann::json& props) override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace islet
