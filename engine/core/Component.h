#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace islet {

class Behaviour;
class Node;

// A piece of data or behaviour attached to a node. The node owns its components. A
// component that can be copied with its node (templates are instantiated by copying)
// implements Clone; ComponentBase<T> does so through T's copy constructor.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o) : Object(o) {}
  ~Component() override = default;

  Node* GetNode() const { return node_; }
  // The name this component is registered under for templates ("MeshRenderer").
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  // Applies the properties of a template entry ({"type": ..., other keys}). Unknown keys are
  // ignored; a bad value logs a warning naming the key and keeps the default.
  virtual void Load(const nlohmann::json& props) { (void)props; }
  // This component as a behaviour, or null. The scene asks it of every component of every node
  // that turns active or inactive; a virtual call costs less than a cast.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 private:
  friend class Node;
  Node* node_ = nullptr;
};

// CRTP helper: Clone through the copy constructor, TypeName from T::kTypeName.
template <class T, class Base = Component>
class ComponentBase : public Base {
 public:
  using Base::Base;
  const char* TypeName() const override { return T::kTypeName; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace islet
