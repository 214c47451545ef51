#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace islet {

class UiRect;

// The slide-in of a completion text: each time it is shown it enters from the left edge
// (anchored x -600), overshoots its place by 70 in 0.3 s and settles back in 0.1 s. Its
// place is the anchored x it had when created. Showing it mid-slide starts over.
class CompleteTextAnim : public ComponentBase<CompleteTextAnim, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CompleteTextAnim";
  static constexpr float kEnterX = -600;
  static constexpr float kOvershoot = 70;

  CompleteTextAnim() = default;
  CompleteTextAnim(const CompleteTextAnim& o) : ComponentBase(o) {}

  void Awake() override;
  void OnEnable() override;

  float startX = 0;

 private:
  Weak<UiRect> rt;
  TweenHandle slide_;
};

}  // namespace islet
