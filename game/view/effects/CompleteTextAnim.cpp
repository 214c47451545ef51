#include "game/view/effects/CompleteTextAnim.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TweenChain.h"
#include "engine/ui/UiRect.h"

namespace islet {

ISLET_REGISTER_COMPONENT(CompleteTextAnim);

void CompleteTextAnim::Awake() {
  rt.Reset(GetNode()->GetComponent<UiRect>());
  if (UiRect* r = rt.Get()) startX = r->AnchoredPosition().x;
}

void CompleteTextAnim::OnEnable() {
  UiRect* r = rt.Get();
  if (!r) return;
  slide_.Kill();  // a second show must not leave the first slide writing the same x
  r->SetAnchoredX(kEnterX);
  TweenChain chain;
  chain.Append(ComponentTweens::AnchoredX(r, startX + kOvershoot, 0.3f))
      .Append(ComponentTweens::AnchoredX(r, startX, 0.1f));
  slide_ = chain.Play();
}

}  // namespace islet
