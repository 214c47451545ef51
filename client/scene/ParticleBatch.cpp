/*
 * Sorts pointers to the particles by depth once, then expands each into six vertices in its blend
 * mode's list, so both lists inherit the order.
 */
#include "client/scene/ParticleBatch.h"

#include <algorithm>

namespace islet::client {

void ParticleBatch::Build(const DrawList& list) {
  blended.clear();
  added.clear();
  order_.clear();
  // These pointers hold only while list.particles is unchanged; the next Build clears them before
  // use.
  for (const Particle& p : list.particles) order_.push_back(&p);
  // Stable, so particles of equal depth keep the draw list's order.
  std::stable_sort(order_.begin(), order_.end(), [](const Particle* a, const Particle* b) { return a->depth > b->depth; });
  // Two triangles over the spot's square, facing the camera.
  static constexpr float kCorners[6][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f},
                                           {-0.5f, -0.5f}, {0.5f, 0.5f},  {0.5f, -0.5f}};
  for (const Particle* p : order_) {
    std::vector<float>& into = p->additive ? added : blended;
    for (const auto& c : kCorners) {
      Vector3 at = p->at + list.viewRight * (c[0] * p->size) + list.viewUp * (c[1] * p->size);
      into.insert(into.end(), {at.x, at.y, at.z, c[0], c[1], 0, p->color.r, p->color.g, p->color.b, p->color.a});
    }
  }
}

}  // namespace islet::client
