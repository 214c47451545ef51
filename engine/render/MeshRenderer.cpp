/*
 * Fills a renderer from template properties and works out which model path it stands for. Load
 * replaces the model and material lists only when their properties are present, while the picked
 * model index is kept apart from the list. ModelPath fits the index to the list on each call, so
 * an index may be set before or after Load.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace islet {

ISLET_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::SetMaterial(MaterialHandle m) {
  if (materials_.empty())
    materials_.push_back(std::move(m));
  else
    materials_.front() = std::move(m);
}

const std::string& MeshRenderer::ModelPath() const {
  if (models_.empty()) return model_;
  // The empty check above keeps size() - 1 from wrapping, and SetModelIndex keeps the index from
  // being negative before the cast. With three models, index 5 gives min(5, 2) = 2, the last
  // entry.
  return models_[std::min(static_cast<size_t>(modelIndex_), models_.size() - 1)];
}

void MeshRenderer::SetModelIndexIn(Node& root, int index) {
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true)) r->SetModelIndex(index);
}

void MeshRenderer::Load(const nlohmann::json& props) {
  std::string shape;
  if (ReadProp(props, "shape", shape, kTypeName)) {
    if (auto s = EnumFromName<PrimitiveShape>(shape))
      shape_ = *s;
    else
      Log::Warning(std::string(kTypeName) + ": unknown shape " + shape);
  }
  ReadProp(props, "size", size_, kTypeName);
  ReadProp(props, "color", color_, kTypeName);
  bool enabled = true;
  if (ReadProp(props, "enabled", enabled, kTypeName)) SetEnabled(enabled);
  ReadProp(props, "model", model_, kTypeName);
  if (auto models = props.find("models"); models != props.end()) {
    models_.clear();
    if (!models->is_array()) Log::Warning(std::string(kTypeName) + ": models must be an array of paths");
    // A value that is not an array is swapped for an empty one, because the JSON library would
    // iterate a bare string as a single element. The list then stays empty and ModelPath falls
    // back to model_.
    for (auto& m : models->is_array() ? *models : nlohmann::json::array()) {
      if (m.is_string())
        models_.push_back(m.get<std::string>());
      else
        Log::Warning(std::string(kTypeName) + ": a model path is not a string");
    }
  }
  auto it = props.find("materials");
  if (it == props.end()) return;
  if (!it->is_array()) {
    Log::Warning(std::string(kTypeName) + ": materials must be an array of names");
    return;
  }
  materials_.clear();
  for (auto& m : *it) {
    if (!m.is_string()) {
      Log::Warning(std::string(kTypeName) + ": a material name is not a string");
      // An entry that is not a string gets no slot, so later materials move down: ["Wood", 3,
      // "Stone"] puts Stone in slot 1.
      continue;
    }
    std::string name = m.get<std::string>();
    MaterialHandle handle = Material::Load("Materials/" + name);
    if (!handle) {
      Log::Warning(std::string(kTypeName) + ": material Materials/" + name + " not found");
      handle = std::make_shared<const Material>(Material{name, "Materials/" + name, Color::White()});
    }
    materials_.push_back(std::move(handle));
  }
}

}  // namespace islet
