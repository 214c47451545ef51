/*
 * Eases this node toward a target's position plus a stored offset. SetTarget records both, Awake
 * searches the scene only when no target is set yet, and Update reads them each frame.
 */
#include "game/view/camera/CameraMovement.h"

#include <algorithm>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(CameraMovement);

namespace {

// Depth-first, a parent before its children; an inactive node hides its whole subtree from the
// search.
Node* FindActiveWithTag(Node* node, const std::string& tag) {
  if (!node || !node->ActiveInHierarchy()) return nullptr;
  if (node->Tag() == tag) return node;
  for (const auto& child : node->Children())
    if (Node* found = FindActiveWithTag(child.get(), tag)) return found;
  return nullptr;
}

}  // namespace

void CameraMovement::SetTarget(Node* target) {
  target_.Reset(target);
  // Measured from the positions at this moment, so the camera must already be in place; a null
  // target leaves the old offset.
  if (target) offset_ = GetNode()->Position() - target->Position();
}

void CameraMovement::Awake() {
  if (!target_) SetTarget(FindActiveWithTag(Engine::Instance().SceneRoot(), kPlayerTag));
}

void CameraMovement::Update() {
  Node* target = target_.Get();
  if (!target) return;
  // With smooth 1.5, a 0.1 s frame covers 0.15 of the gap; a 1 s frame would give 1.5 and
  // overshoot without the clamp.
  float t = std::clamp(smooth * Time::DeltaTime(), 0.0f, 1.0f);
  Node* self = GetNode();
  self->SetPosition(Vector3::Lerp(self->Position(), target->Position() + offset_, t));
}

void CameraMovement::Load(const nlohmann::json& props) { ReadProp(props, "smooth", smooth, kTypeName); }

}  // namespace islet
