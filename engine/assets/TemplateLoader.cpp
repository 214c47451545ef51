/*
 * Turns JSON node trees into nodes and keeps loaded templates for copying. Instantiate calls Load,
 * which looks in the cache, then reads the file and hands it to Build; the result is cloned under
 * the requested parent. Build runs a TreeBuilder recursively beneath the storage root and moves
 * the finished tree out only if another parent was asked for. Faults in the tree's shape travel up
 * as null and end the build, while faults in a value or component are logged and passed over.
 */
#include "engine/assets/TemplateLoader.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCache.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonProps.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace islet {
namespace {

using nlohmann::json;

// Builds one template; the first fault in the shape of the tree stops it.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string_view source) : source_(source) {}

  // The node built from `desc` under `parent`, or null after logging a shape error.
  // `where` names the node's place for messages ("World_0/AreaRoot[2]", empty for the root).
  Node* BuildNode(const json& desc, Node* parent, const std::string& where) {
    if (!desc.is_object()) return Fail(where, "is not an object");
    auto name = desc.find("name");
    if (name == desc.end() || !name->is_string()) return Fail(where, "has no \"name\" string");
    // The node joins its parent before its properties are read, so a later shape error leaves a
    // partial tree behind, which Build removes.
    Node* node = Node::Create(name->get<std::string>(), parent);
    // A parent that has no parent of its own is left out of the path.
    std::string path = parent->Parent() ? parent->Path() + "/" + node->Name() : node->Name();
    std::string context = "Template " + source_ + " node " + path;

    bool active = true;
    ReadProp(desc, "active", active, context);
    node->SetActive(active);
    std::string tag;
    if (ReadProp(desc, "tag", tag, context)) node->SetTag(tag);
    int layer = 0;
    if (ReadProp(desc, "layer", layer, context)) node->SetLayer(layer);
    // One variable serves three reads. Each setter runs only after its own read succeeded, so a
    // position cannot end up as the rotation.
    Vector3 v;
    if (ReadProp(desc, "position", v, context)) node->SetLocalPosition(v);
    if (ReadProp(desc, "rotation", v, context)) node->SetLocalEulerAngles(v);
    if (ReadProp(desc, "scale", v, context)) node->SetLocalScale(v);

    if (auto comps = desc.find("components"); comps != desc.end()) {
      if (!comps->is_array()) return Fail(path, "has \"components\" that is not an array");
      for (const json& comp : *comps) AddComponent(*node, comp, context);
    }
    if (auto children = desc.find("children"); children != desc.end()) {
      if (!children->is_array()) return Fail(path, "has \"children\" that is not an array");
      for (size_t i = 0; i < children->size(); ++i)
        if (!BuildNode((*children)[i], node, path + "[" + std::to_string(i) + "]")) return nullptr;
    }
    return node;
  }

 private:
  void AddComponent(Node& node, const json& entry, const std::string& context) {
    // Only an object is searched. For other values a default iterator stands in, and the test
    // below stops at is_object before comparing it.
    auto type = entry.is_object() ? entry.find("type") : json::const_iterator();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Log::Warning(context + ": component entry without a \"type\" string, skipped");
      return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    if (!ComponentRegistry::Has(typeName)) {
      Log::Warning(context + ": unknown component type \"" + typeName + "\", skipped");
      return;
    }
    try {
      // Create runs before the node is touched, so if it throws nothing is attached and the loop
      // goes on to the next entry.
      node.AddComponent(ComponentRegistry::Create(typeName, entry));
    } catch (const std::exception& e) {
      Log::Warning(context + ": component \"" + typeName + "\" could not load (" + e.what() + "), skipped");
    }
  }

  // Typed as a null Node* so that BuildNode can log and leave in one return statement.
  Node* Fail(const std::string& where, const char* what) {
    Log::Error("Template " + source_ + ": node " + (where.empty() ? std::string("(root)") : where) + " " + what);
    return nullptr;
  }

  std::string source_;
};

}  // namespace

Node* TemplateLoader::Build(const json& tree, Node* parent, std::string_view source) {
  // Built under the inactive storage root, so no behaviour awakens in a half-built tree.
  Node* storage = Engine::Instance().StorageRoot();
  // Also the index the new root will take: with 4 children already stored, it becomes child 4.
  const int before = storage->ChildCount();
  Node* built = TreeBuilder(source).BuildNode(tree, storage, "");
  if (!built) {
    // A partial tree was appended to the storage root; it never awoke, so a deferred destroy
    // is safe inside or outside a frame.
    if (storage->ChildCount() > before) Engine::Destroy(storage->GetChild(before));
    return nullptr;
  }
  // Load passes the storage root itself, so a template stays where it was built.
  if (parent != storage) built->SetParent(parent, false);
  return built;
}

Node* TemplateLoader::Load(std::string_view resourcePath) {
  auto& cache = AssetCache<Weak<Node>>::Instance();
  // The cache holds a weak reference. If the template has been destroyed since, Get gives null and
  // the file is read again, with the new node replacing the dead entry.
  if (Weak<Node>* hit = cache.Find(resourcePath))
    if (Node* n = hit->Get()) return n;
  std::optional<json> doc = JsonAsset::Read(resourcePath);
  if (!doc) return nullptr;
  Node* tpl = Build(*doc, Engine::Instance().StorageRoot(), resourcePath);
  // A failed build is not cached, so the next request tries the file again.
  if (tpl) cache.Put(resourcePath, Weak<Node>(tpl));
  return tpl;
}

Node* TemplateLoader::Instantiate(std::string_view resourcePath, Node* parent) {
  Node* tpl = Load(resourcePath);
  // The template itself stays in storage, ready for further copies.
  return tpl ? tpl->Clone(parent) : nullptr;
}

}  // namespace islet
