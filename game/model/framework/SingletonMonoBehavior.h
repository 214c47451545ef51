#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace islet {

// A behaviour with one instance in the scene. Instance() returns the live one (active or
// not) or creates a node named after the class (T::kTypeName) carrying a new T. A second
// instance removes itself at Awake with the warning "has instance destory <name>": only the
// duplicate component goes, and its node too when the node carries nothing else.
template <class T>
class SingletonMonoBehavior : public Behaviour {
 public:
  static T* Instance() {
    if (T* t = slot_.Get()) return t;
    // Adopt a live instance (inactive ones included), earliest first.
    if (!Live().empty()) {
      T* t = static_cast<T*>(Live().front());
      slot_.Reset(t);
      return t;
    }
    Node* n = Node::Create(T::kTypeName);
    T* t = n->AddComponent<T>();
    slot_.Reset(t);
    return t;
  }
  static bool HasInstance() { return slot_.Get() != nullptr || !Live().empty(); }

  SingletonMonoBehavior() { Live().push_back(this); }
  SingletonMonoBehavior(const SingletonMonoBehavior& o) : Behaviour(o) { Live().push_back(this); }
  ~SingletonMonoBehavior() override {
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }

  void Awake() override {
    if (Instance() != static_cast<T*>(this)) {
      Log::Warning(std::string("has instance destory ") + T::kTypeName);
      Node* n = GetNode();
      if (n->Components().size() <= 1 && n->ChildCount() == 0)
        Engine::Destroy(n);
      else
        Engine::Destroy(this);
      duplicate_ = true;
      return;
    }
    OnSingletonAwake();
  }

 protected:
  // Awake of the instance that was kept.
  virtual void OnSingletonAwake() {}
  bool IsDuplicate() const { return duplicate_; }

 private:
  // Every instance alive, active or not, in creation order. Kept as the base type: entries are
  // added while the derived part is still being built.
  // Never destroyed: the engine, a static torn down at exit after this list would be, still
  // destroys behaviours that take themselves off it.
  static std::vector<SingletonMonoBehavior*>& Live() {
    static auto* live = new std::vector<SingletonMonoBehavior*>();
    return *live;
  }
  static inline Weak<T> slot_;
  bool duplicate_ = false;
};

}  // namespace islet
