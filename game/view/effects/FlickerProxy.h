#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace islet {

class UiText;

// Makes a text pulse: its opacity follows |sin| of a timer that runs SHAKE_RATE times game
// time and restarts from transparent each time the text is shown. The colour is kept.
class FlickerProxy : public ComponentBase<FlickerProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "FlickerProxy";
  static constexpr float SHAKE_RATE = 1.5f;

  FlickerProxy() = default;
  FlickerProxy(const FlickerProxy& o) : ComponentBase(o) {}

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  UiText* Txt() const { return txt.Get(); }
  float timer = 0;

 private:
  void Put() const;
  Weak<UiText> txt;  // the text of its own node; null means nothing to flicker
};

}  // namespace islet
