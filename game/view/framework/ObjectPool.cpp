/*
 * Lends out scene nodes by template name and takes them back. GetGO first looks for an idle node
 * and only then clones a template, cached or freshly loaded; Recycle puts a node at the back of
 * the queue for its name. poolDic keeps the order of reuse while idle_ answers by address whether
 * a node is waiting, so taking and returning a node update both.
 */
#include "game/view/framework/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/model/framework/LocalAssetMgr.h"

namespace islet {

void ObjectPool::Init() { poolTrans.Reset(Node::Create("Pool")); }

Node* ObjectPool::GetGO(const std::string& path, const std::string& name, Node* parentTrans, bool isResetPos) {
  const std::string cloneName = name + "(Clone)";
  Node* node = TakeIdle(cloneName);
  if (!node) {
    Node* tpl = Template(path, name);
    if (!tpl) return nullptr;
    // Copied into the inactive storage root first, so its behaviours awaken only once the
    // copy is named, placed and activated.
    node = tpl->Clone(Engine::Instance().StorageRoot());
  }
  // Recycle files a node under its name, so the name must have exactly the form TakeIdle looks up:
  // a copy of "Tree" waits under "Tree(Clone)".
  node->SetName(cloneName);
  if (isResetPos) {
    node->SetLocalPosition(Vector3::Zero());
    node->SetLocalEulerAngles(Vector3::Zero());
  }
  node->SetParent(parentTrans, false);
  node->SetActive(true);
  return node;
}

Node* ObjectPool::TakeIdle(const std::string& cloneName) {
  auto it = poolDic.find(cloneName);
  if (it == poolDic.end()) return nullptr;
  auto& list = it->second;
  while (!list.empty()) {
    Weak<Node> entry = list.front();
    list.pop_front();
    Node* n = entry.Get();
    // Entries whose node died while idle are discarded here, and the search goes on to the next
    // oldest.
    if (!n || n->IsDestroying()) continue;
    idle_.erase(n);
    // The oldest idle node sits near the front of the pool node's long list of idle ones;
    // nothing reads that list in order, so it leaves from the end instead of shifting the rest.
    if (n->Parent() && n->Parent() == PoolTrans()) n->SwapWithLastSibling();
    return n;
  }
  return nullptr;
}

Node* ObjectPool::Template(const std::string& path, const std::string& name) {
  auto it = GODic.find(name);
  if (it != GODic.end()) {
    if (Node* tpl = it->second.node.Get()) {
      // The emplace succeeds only the first time for a pair of name and path, so each mismatch is
      // logged once; an empty path never warns.
      if (!path.empty() && path != it->second.path && pathWarned_.emplace(name, path).second)
        Log::Warning("ObjectPool: template " + name + " asked for under " + path + " is served from " +
                     it->second.path + ", where it was loaded first");
      return tpl;
    }
  }
  Node* tpl = LocalAssetMgr::Instance().Load_Prefab(path.empty() ? name : path + "/" + name);
  if (tpl) GODic[name] = CachedTemplate{Weak<Node>(tpl), path};
  return tpl;
}

bool ObjectPool::IsIdle(const Node* o) const {
  auto it = idle_.find(o);
  // A new node can get the address of a destroyed idle one. The old weak handle no longer yields
  // that address, so the new node is not mistaken for an idle one.
  return it != idle_.end() && it->second.Get() == o;
}

void ObjectPool::Recycle(Node* o, bool isResetParent) {
  if (!o) {
    Log::Warning("ObjectPool: Recycle of no node ignored");
    return;
  }
  if (IsIdle(o)) {
    Log::Warning("ObjectPool: " + o->Name() + " is already in the pool, second Recycle ignored");
    return;
  }
  poolDic[o->Name()].emplace_back(o);
  idle_[o] = Weak<Node>(o);
  if (isResetParent) o->SetParent(PoolTrans(), false);
  o->SetActive(false);
}

void ObjectPool::Clear() {
  for (auto& [name, list] : poolDic)
    for (auto& entry : list) Engine::Destroy(entry.Get());
  poolDic.clear();
  GODic.clear();
  idle_.clear();
  pathWarned_.clear();
}

int ObjectPool::IdleCount(const std::string& nodeName) const {
  auto it = poolDic.find(nodeName);
  if (it == poolDic.end()) return 0;
  int n = 0;
  for (auto& entry : it->second) n += entry.Get() ? 1 : 0;
  return n;
}

}  // namespace islet
