#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace islet {

class Node;

// Loads node templates: JSON node trees under the content root, by resource path
// ("Prefab/World/World_0" finds content/Prefab/World/World_0.json). A loaded template is kept
// under Engine::StorageRoot(), which is inactive, so nothing in a template ever awakens;
// copies made with Instantiate (or Node::Clone) are live nodes.
//
// The format of a node, recursively:
//   {"name": "X",                       required, a string
//    "active": true,                    default true
//    "tag": "", "layer": 0,
//    "position": [x, y, z],             local, default [0, 0, 0]
//    "rotation": [ex, ey, ez],          local Euler degrees, default [0, 0, 0]
//    "scale": [x, y, z],                local, default [1, 1, 1]
//    "components": [{"type": "TypeName", ...properties...}],
//    "children": [ ...nodes of the same form... ]}
// Each component entry is built by ComponentRegistry from its "type", and the whole entry is
// passed to the component's Load. Faults in a value (a wrong-typed key, an unknown component
// type, a component entry without a type, a component whose Load fails) are warned about,
// naming the template path, and skipped with the default kept. Faults in the shape of the
// tree (not JSON, a node that is not an object or has no name, "components" or "children"
// not an array) are an error naming the path, and give no template at all.
class TemplateLoader {
 public:
  // The template at the resource path, loaded on first request and cached by path (per
  // content root) while it lives. Null when the file is missing (silently: callers report
  // in their own words) or not a valid template (logged). The storage root owns it.
  static Node* Load(std::string_view resourcePath);

  // A live copy of the template under `parent` (the scene root when null), or null as Load.
  // The parent owns the copy; its behaviours awaken now when it is active in the hierarchy.
  static Node* Instantiate(std::string_view resourcePath, Node* parent = nullptr);

  // Builds a tree from an already parsed template and places it under `parent` (the scene
  // root when null). The tree is built whole before it is placed, so behaviours awaken with
  // their children present. `source` names the tree in messages. Null (error logged) when
  // the shape of the tree is bad.
  static Node* Build(const nlohmann::json& tree, Node* parent, std::string_view source);
};

}  // namespace islet
