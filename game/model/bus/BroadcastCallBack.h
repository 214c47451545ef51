#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "game/model/bus/Objs.h"

namespace islet {

// A bus listener: one target object and one handler. Two listeners are equal when both the
// target and the handler are, so a freshly bound listener unregisters the registered one.
class BroadcastCallBack {
 public:
  BroadcastCallBack() = default;

  template <class T>
  static BroadcastCallBack Bind(T* target, void (T::*method)(const Objs&)) {
    BroadcastCallBack cb;
    cb.target_ = target;
    cb.type_ = &typeid(T);
    static_assert(sizeof(method) <= sizeof(cb.method_));
    std::memcpy(cb.method_.data(), &method, sizeof(method));
    cb.fn_ = [target, method](const Objs& objs) { (target->*method)(objs); };
    return cb;
  }

  // A listener identified by a target and a caller-chosen key (for handlers that are not
  // member functions).
  static BroadcastCallBack Make(const void* target, int key, std::function<void(const Objs&)> fn) {
    BroadcastCallBack cb;
    cb.target_ = target;
    cb.type_ = &typeid(void);
    std::memcpy(cb.method_.data(), &key, sizeof(key));
    cb.fn_ = std::move(fn);
    return cb;
  }

  void operator()(const Objs& objs) const {
    if (fn_) fn_(objs);
  }
  bool operator==(const BroadcastCallBack& o) const {
    return target_ == o.target_ && type_ == o.type_ && method_ == o.method_;
  }
  const void* Target() const { return target_; }

 private:
  const void* target_ = nullptr;
  const std::type_info* type_ = nullptr;
  std::array<unsigned char, 16> method_{};
  std::function<void(const Objs&)> fn_;
};

}  // namespace islet
