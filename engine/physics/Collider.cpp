/*
 * Keeps enabled colliders in the live list that ray casts walk, and reads the properties the
 * shapes share.
 */
#include "engine/physics/Collider.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/LiveList.h"

namespace islet {

void Collider::OnEnable() { LiveList<Collider>::Instance().Add(this); }

void Collider::OnDisable() {
  // IfExists keeps teardown from creating a list just to leave it.
  if (auto* list = LiveList<Collider>::IfExists()) list->Remove(this);
}

void Collider::LoadCollider(const nlohmann::json& props, const char* context) {
  ReadProp(props, "center", center_, context);
  bool enabled = true;
  if (ReadProp(props, "enabled", enabled, context)) SetEnabled(enabled);
}

}  // namespace islet
