#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/view/ui/BaseWindow.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

// The base of every game window class T (class MainWindow : public BaseWindowWrapper<MainWindow>).
// T names itself with `static constexpr const char* kTypeName` (its window name and template
// component type) and registers with ISLET_REGISTER_COMPONENT(T).
template <class T>
class BaseWindowWrapper : public ComponentBase<T, BaseWindow> {
 public:
  // The window of class T, created hidden on first request (not opened); null when it cannot
  // be made, or when the template "ui/Win_<T>" carries another window class (logged).
  static T* Instance() {
    if (T* t = instance_.Get()) return t;
    BaseWindow* win = WindowMgr::Instance().GetWindow(T::kTypeName);
    T* t = dynamic_cast<T*>(win);
    if (win && !t) Log::Error("window " + std::string(T::kTypeName) + " is a " + win->TypeName());
    instance_.Reset(t);
    return t;
  }

 private:
  static inline Weak<T> instance_;
};

}  // namespace islet
