/*
 * Hands out scene nodes by key, reusing an inactive one before cloning the template. There is no
 * separate free list: a node stays in its key's list while in use, and its own active flag tells
 * whether it may be taken. Collecting is therefore plain deactivation, and anything else that
 * deactivates a pooled node also frees it for reuse.
 */
#include "game/view/framework/GameObjectPool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/routine/Routine.h"

namespace islet {
namespace {

// The weak handle lets the node be destroyed during the wait; the routine then ends without
// touching it.
Routine CollectLater(Weak<Node> node, float delay) {
  co_await WaitSeconds{delay};
  if (Node* n = node.Get()) n->SetActive(false);
}

}  // namespace

Node* GameObjectPool::CreateObject(const std::string& key, const Node* tpl, const Vector3& position,
                                   const Quaternion& rotation) {
  Node* node = FindUsable(key);
  if (node) {
    // Placed before activation, so code that runs on enabling already sees the new position.
    node->SetPosition(position);
    node->SetRotation(rotation);
    node->SetActive(true);
  } else {
    if (!tpl) {
      Log::Error("GameObjectPool: no template for " + key);
      return nullptr;
    }
    // Placed in the inactive storage root first, so it awakens where it belongs.
    node = tpl->Clone(Engine::Instance().StorageRoot());
    node->SetLocalPosition(position);
    node->SetLocalRotation(rotation);
    Add(key, node);
  }
  // For a new copy this is also the step that takes it out of the inactive storage root.
  node->SetParent(GetNode(), true);
  return node;
}

Node* GameObjectPool::FindUsable(const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  for (auto& entry : it->second)
    if (Node* n = entry.Get(); n && !n->ActiveSelf() && !n->IsDestroying()) return n;
  return nullptr;
}

void GameObjectPool::Add(const std::string& key, Node* node) {
  auto& list = cache[key];
  // Entries of destroyed nodes are dropped here, so a long-lived key does not grow.
  std::erase_if(list, [](const Weak<Node>& w) { return !w.Get(); });
  list.emplace_back(node);
}

void GameObjectPool::CollectObject(Node* node) {
  if (node) node->SetActive(false);
}

void GameObjectPool::CollectObject(Node* node, float delay) {
  StartRoutine(this, CollectLater(Weak<Node>(node), delay));
}

void GameObjectPool::Clear(const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return;
  for (auto& entry : it->second) NormalDestroy(entry.Get());
  cache.erase(it);
}

void GameObjectPool::ClearAll() {
  // Clear erases from the map, which would invalidate the iterator of a loop running over it, so
  // the keys are copied first.
  std::vector<std::string> keys;
  for (auto& [key, list] : cache) keys.push_back(key);
  for (auto& key : keys) Clear(key);
}

void GameObjectPool::NormalDestroy(Node* node) {
  if (node && !node->IsDestroying()) Engine::Destroy(node);
}

ISLET_REGISTER_COMPONENT(GameObjectPool);

}  // namespace islet
