#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace islet {

// A bus payload: an immutable array of type-erased values shared by every listener of one
// dispatch. Value types travel as themselves (int, float, bool, an enumeration, Vector3);
// references travel as pointers (TaskInfo*, Node*). An empty slot is a null pointer of the
// element's type.
using Objs = std::shared_ptr<const std::vector<std::any>>;

// The one shared empty payload.
const Objs& EmptyObjs();

template <class... Args>
Objs MakeObjs(Args&&... args) {
  auto v = std::make_shared<std::vector<std::any>>();
  v->reserve(sizeof...(Args));
  (v->emplace_back(std::forward<Args>(args)), ...);
  return v;
}

// The context line for payload errors ("SendType TaskComplete"); set by the bus while it
// dispatches.
std::string CurrentDispatchName();

// Reads element `i` as exactly T. A short payload or another type logs an error naming the
// message and the index, and gives null; the listener then returns with its default.
template <class T>
const T* ReadObj(const Objs& objs, size_t i) {
  if (!objs || i >= objs->size()) {
    Log::Error("payload of " + CurrentDispatchName() + " has no element " + std::to_string(i));
    return nullptr;
  }
  const T* v = std::any_cast<T>(&(*objs)[i]);
  if (!v)
    Log::Error("payload of " + CurrentDispatchName() + " element " + std::to_string(i) +
               " is not of the expected type");
  return v;
}

// Reads element `i` as T, or `fallback` (logged as ReadObj does).
template <class T>
T ReadObjOr(const Objs& objs, size_t i, T fallback) {
  const T* v = ReadObj<T>(objs, i);
  return v ? *v : fallback;
}

}  // namespace islet
