/*
 * Keeps a single map from type name to factory, filled by registrar objects while statics
 * initialise and read later when templates ask for components by name.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include <nlohmann/json.hpp>

namespace islet {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  // Built on first use, so a registration that runs during another source file's static
  // initialisation finds the map already constructed.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> t;
  return t;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  // Registering a name again replaces its earlier factory.
  Table()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName, const nlohmann::json& props) {
  auto it = Table().find(typeName);
  if (it == Table().end()) return nullptr;
  return it->second(props);
}

bool ComponentRegistry::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table()) out.push_back(k);
  return out;
}

}  // namespace islet
