#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace islet {

// Builds components by their type name, for node templates. Every component type that
// templates may name registers itself with ISLET_REGISTER_COMPONENT(Type) in its .cpp (the
// engine and game libraries are linked whole, so every registration runs).
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>(const nlohmann::json& props)>;

  static void Register(std::string typeName, Factory factory);
  // A new component of that type with its properties applied, or null for an unknown name.
  static std::unique_ptr<Component> Create(std::string_view typeName, const nlohmann::json& props);
  static bool Has(std::string_view typeName);
  static std::vector<std::string> Names();
};

namespace detail {
struct ComponentRegistrar {
  ComponentRegistrar(const char* name, ComponentRegistry::Factory f) { ComponentRegistry::Register(name, std::move(f)); }
};
}  // namespace detail

}  // namespace islet

// Registers Type under Type::kTypeName; the factory default-constructs it and calls Load.
#define ISLET_REGISTER_COMPONENT(Type)                                                        \
  static ::islet::detail::ComponentRegistrar islet_registrar_##Type(                          \
      Type::kTypeName, [](const nlohmann::json& props) -> std::unique_ptr<::islet::Component> { \
        auto c = std::make_unique<Type>();                                                    \
        c->Load(props);                                                                       \
        return c;                                                                             \
      })
