#pragma once
#include <vector>

#include "client/scene/DrawList.h"

namespace islet::client {

// The particles of a draw list as two triangle lists, one per blend mode, so that a frame draws
// every effect in at most two draw calls however many particles it holds. A vertex is the
// world's vertex form (position, then where it lies on its spot in -0.5..0.5 in place of the
// normal, then its colour); each list is ordered back to front. GL-free: the renderer uploads
// the lists as they are.
struct ParticleBatch {
  static constexpr int kFloatsPerVertex = 10;
  std::vector<float> blended;  // drawn over what lies behind them
  std::vector<float> added;    // added to it

  // Refills both lists from the list's particles.
  void Build(const DrawList& list);
  // The draw calls the batch takes: one for each list that holds anything.
  int DrawCalls() const { return (blended.empty() ? 0 : 1) + (added.empty() ? 0 : 1); }

 private:
  std::vector<const Particle*> order_;
};

}  // namespace islet::client
