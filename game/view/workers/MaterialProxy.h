#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace islet {

class Node;
class ResourceNode;

// The scene node of a resource node (a log, a tree, a stone, a rock, a fruit tree, a farm
// plot, a copper ore): it shows its ResourceNode, whose units, reservations and regrowth the
// rules keep, and runs the resource's regrowth clock on its own frame. Its model is the node's first child, hidden while the resource is exhausted and
// popped in when it grows back; a tree shakes under a felling blow.
class MaterialProxy : public ComponentBase<MaterialProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "MaterialProxy";
  static constexpr float kPopInTime = 0.35f;

  MaterialProxy() = default;
  // A copy shows nothing until bound.
  MaterialProxy(const MaterialProxy&) = default;
  MaterialProxy& operator=(const MaterialProxy&) = delete;
  ~MaterialProxy() override;

  // The scene node that shows `resource` (the last one bound to it that still lives); null when
  // none does.
  static MaterialProxy* Showing(const ResourceNode& resource);
  // Moves on whenever the answer of Showing(r)->GetNode()->Position() may have changed for
  // some resource r (a bind, a view gone, a shown node or an ancestor moved).
  static uint64_t ShownPlacesRevision();

  void Awake() override;
  // Runs the resource's regrowth clock while it is exhausted; skipped by the frames while it is
  // full.
  void Update() override;

  // Shows `resource` (not owned; it outlives this view) from now on, popping the model in; the
  // resource tells it when it is exhausted (the model hides) and when it grew back. This node is
  // the one Showing the resource from now on.
  void Bind(ResourceNode& resource);
  // Shows the model (popping the node in from zero scale) or hides it at once.
  void Show(bool value);
  // The felling shake of a tree.
  void Shake();

  // The resource shown; null before Bind.
  ResourceNode* Resource() const { return resource; }
  Node* ItemGO() const { return itemGO.Get(); }

 private:
  ResourceNode* resource = nullptr;
  Weak<Node> itemGO;
  Vector3 startAngle;
};

}  // namespace islet
