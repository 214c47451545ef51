#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace islet {

// A named node of the scene tree. A node owns its children and its components; the scene
// (Engine) owns the roots. Create nodes with Node::Create; remove them with Engine::Destroy,
// which takes effect at the end of the frame. Everything here runs on the main thread.
class Node : public Object {
 public:
  // Creates an active node under `parent` (the scene root when null) and returns it; the
  // parent owns it.
  static Node* Create(std::string name, Node* parent = nullptr);

  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // A persistent node survives a scene reload (the boot node, the environment).
  bool Persistent() const { return persistent_; }
  void SetPersistent(bool p) { persistent_ = p; }

  // Activation. ActiveInHierarchy is true when this node and every ancestor are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Marked for destruction at the end of this frame.
  bool IsDestroying() const { return destroying_; }

  // Hierarchy.
  Node* Parent() const { return parent_; }
  // Moves this node to the end of `parent`'s children (the scene root when null). With
  // keepWorld the world position, rotation and scale stay as they are. Moving a node under
  // itself or its own descendant is refused (logged) and changes nothing.
  void SetParent(Node* parent, bool keepWorld = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // The i-th child, or null when out of range.
  Node* GetChild(int i) const;
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  // The descendant at the slash-separated path ("Root/Button/Btn"), matched by name, first
  // match at each step, inactive nodes included; null when any step is missing.
  Node* Find(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Trades places with the last of its siblings in one step (the last one takes this node's
  // place); for lists whose order means nothing, so that taking this node out is cheap.
  void SwapWithLastSibling();
  // True when `ancestor` is this node or one of its ancestors.
  bool IsChildOf(const Node* ancestor) const;
  // The slash-separated path from the scene root (or storage root), for messages.
  std::string Path() const;

  // Local transform.
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
  }
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Turned();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Turned();
  }

  // World transform, composed through the ancestors. Position, Rotation and LossyScale are
  // kept once composed until this node or an ancestor moves, is turned, scaled or reparented.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  // Turns the node so that its forward points at `target` (world space).
  void LookAt(const Vector3& target, const Vector3& up = Vector3::Up());

  // A watched node counts in WatchedMoves whenever its world position may have changed since
  // it was last read (it, an ancestor or its place in the tree moved, turned or was scaled);
  // turning or scaling the node itself leaves its position alone and counts nothing. Lets
  // whoever keeps the positions of many watched nodes ask again only after a move.
  void WatchPosition() { watched_ = true; }
  static uint64_t WatchedMoves() { return watchedMoves_; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Takes ownership of an already built component (the template loader builds by type name).
  Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this node first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && parent_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->activeSelf_) continue;
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Removes and destroys one component now (its OnDisable/OnDestroy run first).
  void RemoveComponent(Component* c);

  // Deep copy of this node, its components and children, placed under `parent` (scene root
  // when null) with the same local transform. Behaviours of the copy awaken at once when the
  // copy is active in the hierarchy.
  Node* Clone(Node* parent = nullptr) const;

 private:
  friend class Engine;
  explicit Node(std::string name) : name_(std::move(name)) {}
  Component* Attach(std::unique_ptr<Component> c);
  std::unique_ptr<Node> Detach();
  void AdoptChild(std::unique_ptr<Node> child);
  void RefreshHierarchyActive(bool parentActive);
  // This node's own transform of a point in its space into its parent's, and back.
  Vector3 ApplyLocal(const Vector3& local) const;
  Vector3 UndoLocal(const Vector3& parentPoint) const;
  // The local transform changed: the kept world values of this subtree are stale.
  void Moved() {
    if (kept_) Forget();
  }
  // Its own rotation or scale changed: the children's kept values are stale; its own world
  // position is not, and a watched node keeps it.
  void Turned() {
    if (!kept_) return;
    if (watched_ && (kept_ & kKeptPosition)) {
      kept_ = kKeptPosition;
      ForgetChildren();
    } else {
      Forget();
    }
  }
  void ForgetChildren();
  void Forget();
  std::unique_ptr<Node> CloneTree() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_)
      if (includeInactive || ch->activeSelf_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroying_ = false;
  bool watched_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  // Kept world values. A bit is set on a node only while it is set on its parent, so
  // forgetting stops at a node that keeps nothing.
  enum : uint8_t { kKeptPosition = 1, kKeptRotation = 2, kKeptScale = 4 };
  mutable uint8_t kept_ = 0;
  // This node's place in its parent's children when last put or found there; checked before
  // use, since a sibling's leaving shifts it.
  mutable uint32_t siblingHint_ = 0;
  static inline uint64_t watchedMoves_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_;
};

}  // namespace islet
