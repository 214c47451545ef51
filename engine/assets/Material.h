#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace islet {

// A render material by name. A renderer tints what it draws with the colour; an alpha below
// one draws it see-through (the translucent stand-in of a task under construction).
//
// The file, content/Materials/<name>.json: {"color": "#FFFFFF66"}; every key optional.
struct Material {
  std::string name;  // "Lucency"
  std::string path;  // "Materials/Lucency"
  Color color = Color::White();

  // The material at the resource path, loaded once and cached; null when missing (silently)
  // or not a JSON object (logged, naming the path).
  static std::shared_ptr<const Material> Load(std::string_view resourcePath);
};
using MaterialHandle = std::shared_ptr<const Material>;

}  // namespace islet
