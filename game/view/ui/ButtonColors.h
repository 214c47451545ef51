#pragma once
#include <string>

#include "engine/ui/Shadow.h"
#include "engine/ui/UiImage.h"
#include "game/model/framework/ToolMgr.h"

namespace islet {

// Recolours a button (or panel) and its shadow together from colour strings ("#23DC5B"); the
// image keeps its alpha. Either part may be missing.
struct ButtonColors {
  static void Paint(UiImage* image, Shadow* shadow, const std::string& color, const std::string& shadowColor) {
    if (image) image->SetRGB(ToolMgr::HexToColor(color));
    if (shadow) shadow->SetEffectColor(ToolMgr::HexToColor(shadowColor));
  }
};

}  // namespace islet
