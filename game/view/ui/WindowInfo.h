#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/view/ui/WindowType.h"

namespace islet {

// The authored settings of one window template: its layer, its open and close animations,
// its backdrop and empty-area close, and its group. Read by the window and the window
// manager, never written by code.
//
// Template properties: "windowType" (a WindowType name, "Normal"), "openAnimType" and
// "closeAnimType" (OpenAnimType names, "None"), "animTime" (0.3), "closeOnEmpty" (false),
// "mask" (false), "defaultPos" and "openPos" ([x, y, z], zero), "group" (0).
class WindowInfo : public ComponentBase<WindowInfo> {
 public:
  static constexpr const char* kTypeName = "WindowInfo";

  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = 0.3f;
  bool closeOnEmpty = false;
  bool mask = false;
  Vector3 defaultPos;
  Vector3 openPos;
  int group = 0;

  void Load(const nlohmann::json& props) override;
};

}  // namespace islet
