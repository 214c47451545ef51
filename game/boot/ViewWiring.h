#pragma once
#include "game/model/bus/Objs.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// Wires the rules to the windows that answer them, so that no rule names a window: the
// offline reward due opens its window, the guide's hand shows and hides on the guide's word, a
// rewarded placement asked for by the build list or the construction panel opens the ad
// offer window, and the guide and the timed ad offers learn from the window manager whether a
// window is on screen. Init before the managers start (the boot does it first); Clear undoes
// every part of it.
class ViewWiring : public Singleton<ViewWiring> {
 public:
  // A second call changes nothing.
  void Init();
  void Clear();

 private:
  void OnOfflineRewardDue(const Objs& objs);
  void OnGuideHandShow(const Objs& objs);
  void OnGuideHandHide(const Objs& objs);

  bool hasInit = false;
  // The bus messages this listens to, in registration order.
  static const Send::Listener<ViewWiring> kListeners[];
};

}  // namespace islet
