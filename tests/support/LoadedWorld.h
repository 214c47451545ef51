#pragma once
#include <stdexcept>

#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldViewHost.h"
#include "game/view/world/WorldView.h"

namespace islet::test {

// The world the test expects to be loaded. Thrown rather than dereferenced when it is not, so
// that a world-load regression fails each test with this line instead of crashing it.
inline WorldView& LoadedWorldView() {
  WorldView* view = WorldViewHost::CurWorldView();
  if (!view) throw std::runtime_error("no world is loaded");
  return *view;
}

inline WorldInfo& LoadedWorldInfo() {
  WorldInfo* info = WorldMgr::Instance().CurWorldInfo();
  if (!info) throw std::runtime_error("no world is loaded");
  return *info;
}

}  // namespace islet::test
