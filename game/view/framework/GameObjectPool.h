#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "game/model/framework/SingletonMonoBehavior.h"

namespace islet {

// A simple pool of copies of a caller-given template, by a caller-chosen key: an inactive
// copy of the key is reused before a new one is made. Its own scene node is the parent of
// every copy, and it owns them until Clear.
class GameObjectPool : public ComponentBase<GameObjectPool, SingletonMonoBehavior<GameObjectPool>> {
 public:
  static constexpr const char* kTypeName = "GameObjectPool";

  // The first inactive node of `key` moved to the world `position` and `rotation` and
  // activated, else a new copy of `tpl` there, added to the key. Either way it is put under
  // the pool's node (world placement kept). Null (logged) when there is none to reuse and no
  // template.
  Node* CreateObject(const std::string& key, const Node* tpl, const Vector3& position, const Quaternion& rotation);
  // The first inactive, live node of `key`, or null.
  Node* FindUsable(const std::string& key);
  // Appends `node` to the list of `key`, creating the list.
  void Add(const std::string& key, Node* node);
  // Deactivates the node, which makes it usable again.
  void CollectObject(Node* node);
  // Deactivates the node after `delay` scaled seconds, unless it is gone by then.
  void CollectObject(Node* node, float delay);
  // Destroys every node of `key` and forgets the key.
  void Clear(const std::string& key);
  // Clear for every key.
  void ClearAll();
  // Destroys the node unless it is already gone.
  void NormalDestroy(Node* node);

 private:
  std::map<std::string, std::vector<Weak<Node>>> cache;
};

}  // namespace islet
