#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"

namespace islet {

// Sits on a scene object of the world that must give way once a given area is unlocked (a sea
// cover over a land still under water, a blocker in front of a crossing). It listens to
// CheckLink while enabled and hides its node for good once more areas are unlocked than its
// LandIndexToHide; the level load and every risen land post that check.
//
// Template property: "LandIndexToHide" (int, -1 = never hide).
class LinkCheck : public ComponentBase<LinkCheck, Behaviour> {
 public:
  static constexpr const char* kTypeName = "LinkCheck";

  int LandIndexToHide = -1;

  void OnEnable() override;
  void OnDisable() override;
  // Hides the node when its area is unlocked; nothing with -1 or without a loaded world.
  void OnCheckLink(const Objs& objs);
  void Load(const nlohmann::json& props) override;

 private:
  // The bus messages this listens to, in registration order.
  static const Send::Listener<LinkCheck> kListeners[];
};

}  // namespace islet
