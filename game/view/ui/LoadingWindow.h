#pragma once
#include "game/model/bus/Objs.h"
#include "game/view/ui/BaseWindowWrapper.h"
#include "game/model/bus/Send.h"

namespace islet {

// The window shown while the boot loads the tables and the world. It listens to the loading
// progress while open; there is no bar to move yet, so the value is not shown.
class LoadingWindow : public BaseWindowWrapper<LoadingWindow> {
 public:
  static constexpr const char* kTypeName = "LoadingWindow";

  void InitMsg() override;
  void ClearMsg() override;

 private:
  void OnLoadingProgress(const Objs& objs);
  // The bus messages this listens to, in registration order.
  static const Send::Listener<LoadingWindow> kListeners[];
};

}  // namespace islet
