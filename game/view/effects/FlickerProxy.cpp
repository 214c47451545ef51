#include "game/view/effects/FlickerProxy.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/UiText.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FlickerProxy);

// Found at awakening rather than at the first frame, so the first enable already shows the
// text transparent.
void FlickerProxy::Awake() { txt.Reset(GetNode()->GetComponent<UiText>()); }

void FlickerProxy::OnEnable() {
  timer = 0;
  Put();
}

void FlickerProxy::Update() {
  timer += Time::DeltaTime() * SHAKE_RATE;
  Put();
}

void FlickerProxy::Put() const {
  if (UiText* t = txt.Get()) t->SetAlpha(std::fabs(std::sin(timer)));
}

}  // namespace islet
