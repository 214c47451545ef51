/*
 * Finds the nearest collider on a ray by testing each live one in turn.
 */
#include "engine/physics/Physics.h"

#include "engine/core/LiveList.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace islet {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask) {
  auto* list = LiveList<Collider>::IfExists();
  if (!list) return std::nullopt;
  Ray unit{ray.origin, ray.direction.Normalized()};
  std::optional<RaycastHit> best;
  for (Collider* c : list->Items()) {
    int layer = c->GetNode()->Layer();
    // A layer outside 0 to 31 has no bit in the mask, so such a node is not filtered out.
    if (layer >= 0 && layer < 32 && !(layerMask & (1u << layer))) continue;
    // The best distance so far becomes the limit: after a hit at 5, a shape met at 7 is turned
    // down.
    auto t = c->Intersect(unit, best ? best->distance : maxDistance);
    if (t && (!best || *t < best->distance)) best = RaycastHit{c, c->GetNode(), unit.GetPoint(*t), *t};
  }
  return best;
}

std::optional<RaycastHit> Physics::RaycastScreen(Vector2 screen) {
  Camera* cam = Camera::Main();
  if (!cam) return std::nullopt;
  return Raycast(cam->ScreenPointToRay(screen), cam->FarClip() - cam->NearClip());
}

}  // namespace islet
