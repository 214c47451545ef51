#pragma once
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class PointerEvents;

// The control window of the battle state (which no game flow enters): while open it forwards
// pointer down, up and drag on its "imgCtrl" area as CtrlDown, CtrlUp and CtrlDrag, each with
// the pointer event as payload.
class BattleWindow : public BaseWindowWrapper<BattleWindow> {
 public:
  static constexpr const char* kTypeName = "BattleWindow";

  void InitCtrl() override;
  void InitMsg() override;
  void ClearMsg() override;

 private:
  PointerEvents* imgCtrl = nullptr;
};

}  // namespace islet
