#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace islet {

// A physics surface material by name: friction and bounciness of a collider's surface.
//
// The file: {"friction": 0.6, "bounciness": 0}; every key optional.
struct PhysicMaterial {
  std::string name;
  std::string path;
  float friction = 0.6f;
  float bounciness = 0;

  // The material at the resource path, loaded once and cached; null when missing (silently)
  // or not a JSON object (logged, naming the path).
  static std::shared_ptr<const PhysicMaterial> Load(std::string_view resourcePath);
};
using PhysicMaterialHandle = std::shared_ptr<const PhysicMaterial>;

}  // namespace islet
