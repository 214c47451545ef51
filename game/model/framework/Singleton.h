#pragma once
#include "engine/core/SingletonRegistry.h"

namespace islet {

// Marks plain singletons.
class ISingleton {
 public:
  ISingleton() = default;
};

// A plain process-wide manager, created on first access and owned by the singleton registry.
// Constructors must not depend on other managers being initialised: set-up goes in Init,
// which the boot calls in its fixed order.
template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() { return RegistryInstance(instance_); }
  // True when the instance exists (no creation).
  static bool HasInstance() { return instance_ != nullptr; }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace islet
