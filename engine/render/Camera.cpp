/*
 * Converts points between screen pixels and world space for an orthographic view, and finds the
 * main camera among the enabled ones, which list themselves in OnEnable. Pose and screen size are
 * read afresh on each call; the node's scale plays no part.
 */
#include "engine/render/Camera.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

namespace islet {

ISLET_REGISTER_COMPONENT(Camera);

// A tagged camera wins wherever it stands in the list; otherwise the first one serves, or null
// when none is enabled.
Camera* Camera::Main() {
  auto* list = LiveList<Camera>::IfExists();
  if (!list) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : list->Items()) {
    if (c->GetNode()->Tag() == kMainTag) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(size > 0)) {
    Log::Warning("Camera: orthographic size " + std::to_string(size) + " refused");
    return;
  }
  orthographicSize_ = size;
}

float Camera::Aspect() const {
  const Input& in = Input::Instance();
  return static_cast<float>(in.ScreenWidth()) / static_cast<float>(in.ScreenHeight());
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Node* n = GetNode();
  Vector3 local = n->Rotation().Inverse() * (world - n->Position());
  const Input& in = Input::Instance();
  float halfW = orthographicSize_ * Aspect();
  // With size 5 on a 200x100 screen, halfW is 10, so local x 5 gives 0.75 of the width, pixel 150.
  return {(local.x / halfW * 0.5f + 0.5f) * static_cast<float>(in.ScreenWidth()),
          (local.y / orthographicSize_ * 0.5f + 0.5f) * static_cast<float>(in.ScreenHeight()), local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Node* n = GetNode();
  const Input& in = Input::Instance();
  float halfW = orthographicSize_ * Aspect();
  Vector3 local{(screen.x / static_cast<float>(in.ScreenWidth()) - 0.5f) * 2 * halfW,
                (screen.y / static_cast<float>(in.ScreenHeight()) - 0.5f) * 2 * orthographicSize_, screen.z};
  return n->Position() + n->Rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Orthographic rays are parallel: the pixel moves only the origin, on the near plane.
  return {ScreenToWorldPoint({screen.x, screen.y, near_}), GetNode()->Forward().Normalized()};
}

void Camera::OnEnable() { LiveList<Camera>::Instance().Add(this); }

void Camera::OnDisable() {
  if (auto* list = LiveList<Camera>::IfExists()) list->Remove(this);
}

void Camera::Load(const nlohmann::json& props) {
  float size = orthographicSize_;
  // Goes through the setter, so a refused size leaves the current one.
  if (ReadProp(props, "orthographicSize", size, kTypeName)) SetOrthographicSize(size);
  ReadProp(props, "near", near_, kTypeName);
  ReadProp(props, "far", far_, kTypeName);
}

}  // namespace islet
