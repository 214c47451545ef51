#pragma once
#include <memory>

namespace islet {

// Base of everything a weak handle can point at (nodes and components). Each object holds
// a liveness token; a Weak<T> reads null once the object is gone. Copies get a token of
// their own, so a clone is never mistaken for its original.
class Object {
 public:
  Object() : token_(std::make_shared<char>(0)) {}
  Object(const Object&) : token_(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  const std::shared_ptr<char>& LivenessToken() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

// A non-owning reference that reads as null once its target is destroyed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* target) { Reset(target); }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    token_ = target ? std::weak_ptr<char>(static_cast<const Object*>(target)->LivenessToken())
                    : std::weak_ptr<char>();
  }
  T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace islet
