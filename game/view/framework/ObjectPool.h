#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// The pool of scene nodes that come and go often (the world, workers, panels, effects,
// carried items). Nodes are copies of templates loaded by name from "Prefab/<path>/<name>";
// every copy is named "<name>(Clone)". A returned node waits, inactive, in the idle list of
// its current name and is handed out again, oldest first, before any new copy is made.
// Nodes handed out belong to their users until recycled. Idle entries are weak: a node
// destroyed while idle (with the parent it was left under) is dropped, never handed out.
class ObjectPool : public Singleton<ObjectPool> {
 public:
  // Creates the scene node "Pool" under which idle nodes, and nodes taken without a parent,
  // stay.
  void Init();

  // An active node made from the template `name`: the oldest idle "<name>(Clone)", else a
  // new copy of the template (cached by `name` alone, loaded from "Prefab/" + path + "/" +
  // name, or "Prefab/" + name when `path` is empty). The node is put under `parentTrans`
  // (the scene root when null) with its local transform kept; with `isResetPos` its local
  // position and rotation become zero. Null when the template cannot be loaded (logged).
  Node* GetGO(const std::string& path, const std::string& name, Node* parentTrans, bool isResetPos);

  Node* Get(const std::string& name, Node* parentTrans, bool isResetPos) { return GetGO("", name, parentTrans, isResetPos); }
  Node* Get(const std::string& name, bool isResetPos) { return GetGO("", name, PoolTrans(), isResetPos); }
  Node* Get(const std::string& path, const std::string& name, Node* parentTrans, bool isResetPos) {
    return GetGO(path, name, parentTrans, isResetPos);
  }
  Node* Get(const std::string& path, const std::string& name, bool isResetPos) {
    return GetGO(path, name, PoolTrans(), isResetPos);
  }
  // Without this a node passed as the second argument would silently convert to the bool.
  Node* Get(const std::string& name, Node* parentTrans) = delete;

  // The "Pool" node, or null before Init or once the scene that held it is gone.
  Node* GetTrans() const { return poolTrans.Get(); }
  Node* PoolTrans() const { return poolTrans.Get(); }

  // Returns `o` to the idle list of its current name, moves it under the pool node when
  // `isResetParent` (its local transform kept), and deactivates it. Returning a node that
  // is already idle is ignored with a warning, so one node is never listed twice.
  void Recycle(Node* o, bool isResetParent);

  // Forgets every idle list and template. Idle nodes are destroyed (they would otherwise
  // linger inactive for the rest of the run); nodes in use are left to their users.
  void Clear();

  // Idle nodes waiting under that node name (dead ones not counted).
  int IdleCount(const std::string& nodeName) const;

 private:
  struct CachedTemplate {
    Weak<Node> node;
    std::string path;
  };

  bool IsIdle(const Node* o) const;
  Node* TakeIdle(const std::string& cloneName);
  Node* Template(const std::string& path, const std::string& name);

  std::map<std::string, std::deque<Weak<Node>>> poolDic;
  std::map<std::string, CachedTemplate> GODic;
  Weak<Node> poolTrans;
  // Every idle node by address, with a weak handle telling whether the entry is still it.
  std::unordered_map<const Node*, Weak<Node>> idle_;
  std::set<std::pair<std::string, std::string>> pathWarned_;
};

}  // namespace islet
