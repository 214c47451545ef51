#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace islet {

// Owns every process-wide single instance (the engine, the game's managers). Instances are
// created lazily by their accessors and recorded in creation order. Reset() — called only by
// the test harness and the simulator between runs — first runs the teardown hooks (the
// engine empties its scene while every manager still exists), then destroys the instances in
// reverse creation order; instances created during the reset are destroyed too.
class SingletonRegistry {
 public:
  struct Holder {
    virtual ~Holder() = default;
  };

  static SingletonRegistry& Get();

  void Add(std::unique_ptr<Holder> holder) { holders_.push_back(std::move(holder)); }
  // A hook run at the start of every Reset, before anything is destroyed.
  void AddTeardownHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
  void Reset();
  bool Resetting() const { return resetting_; }
  size_t Count() const { return holders_.size(); }

 private:
  std::vector<std::unique_ptr<Holder>> holders_;
  std::vector<std::function<void()>> hooks_;
  bool resetting_ = false;
};

// The holder for one instance; clears the accessor's slot when the instance is destroyed.
template <class T>
struct SingletonHolder : SingletonRegistry::Holder {
  SingletonHolder(std::unique_ptr<T> p, T** slot) : instance(std::move(p)), slot_(slot) {}
  ~SingletonHolder() override {
    instance.reset();
    *slot_ = nullptr;
  }
  std::unique_ptr<T> instance;
  T** slot_;
};

// Creates T on first call and registers it; later calls return the same instance.
template <class T>
T& RegistryInstance(T*& slot) {
  if (!slot) {
    auto p = std::make_unique<T>();
    T* raw = p.get();
    // A constructor may have created other instances; this one is recorded after them, so
    // it is destroyed before them.
    SingletonRegistry::Get().Add(std::make_unique<SingletonHolder<T>>(std::move(p), &slot));
    slot = raw;
  }
  return *slot;
}

}  // namespace islet
