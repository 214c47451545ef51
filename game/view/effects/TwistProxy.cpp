/*
 * Trails another node with a damped motion whose velocity carries over between frames, so the
 * smoothing time from SetData sets how far it lags.
 */
#include "game/view/effects/TwistProxy.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(TwistProxy);

void TwistProxy::SetData(Node* follow, int index_, float startY) {
  followTF.Reset(follow);
  index = index_;
  start_Y = startY;
  // Index 40 gives 0.1 s; index 0 would give 0 and is raised to kMinSmoothTime.
  smoothTime = std::max(static_cast<float>(index) / 400.0f, kMinSmoothTime);
}

void TwistProxy::Update() {
  Node* f = followTF.Get();
  if (!f) return;
  Node* self = GetNode();
  Vector3 fp = f->Position();
  self->SetPosition(
      Vector3::SmoothDamp(self->Position(), {fp.x, start_Y, fp.z}, velocity, smoothTime, Time::DeltaTime()));
  self->SetRotation(f->Rotation());
}

}  // namespace islet
