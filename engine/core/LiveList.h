#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/SingletonRegistry.h"

namespace islet {

// The enabled, active instances of one component type, in the order they became live. A
// behaviour adds itself in OnEnable and removes itself in OnDisable, so lookups (the main
// camera, ray casts, the UI layers) never walk the scene. The list is an engine-level single
// instance and holds plain pointers it does not own.
template <class T>
class LiveList {
 public:
  static LiveList& Instance() { return RegistryInstance(slot_); }
  // Nothing when no instance is live yet (keeps teardown from creating the list).
  static LiveList* IfExists() { return slot_; }

  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& Items() const { return items_; }

 private:
  static inline LiveList* slot_ = nullptr;
  std::vector<T*> items_;
};

}  // namespace islet
