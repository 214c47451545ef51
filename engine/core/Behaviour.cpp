/*
 * Drives the lifecycle callbacks from the enabled flag and the node's active state. RefreshActive
 * compares whether the behaviour should be live with whether it is, and calls Awake, OnEnable or
 * OnDisable on a change, keeping the engine informed through SetLive and QueueStart.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace islet {

Behaviour::~Behaviour() {
  if (registered_ && Engine::Exists()) Engine::Instance().UnregisterBehaviour(this);
}

void Behaviour::Update() {
  if (registered_ && Engine::Exists()) Engine::Instance().DropUpdate(this);
}

void Behaviour::LateUpdate() {
  if (registered_ && Engine::Exists()) Engine::Instance().DropLateUpdate(this);
}

void Behaviour::SetLive(bool live) {
  live_ = live;
  if (registered_ && Engine::Exists()) Engine::Instance().LiveChanged(this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActive();
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && GetNode() && GetNode()->ActiveInHierarchy() && !destroyed_;
}

void Behaviour::RefreshActive() {
  Node* n = GetNode();
  if (!n || destroyed_) return;
  // Callbacks may destroy this behaviour, so the weak reference is tested before members are used
  // again.
  Weak<Behaviour> self(this);
  if (n->ActiveInHierarchy() && !awoken_) {
    awoken_ = true;
    Awake();
    if (!self) return;
  }
  // Evaluated after Awake, which may have changed the enabled flag or the node's state.
  bool should = enabled_ && n->ActiveInHierarchy() && !destroyed_ && awoken_;
  if (should && !live_) {
    SetLive(true);
    OnEnable();
    if (!self) return;
    // OnEnable may have disabled the behaviour again, hence the second look at live_.
    if (!started_ && live_) Engine::Instance().QueueStart(this);
  } else if (!should && live_) {
    SetLive(false);
    OnDisable();
  }
}

}  // namespace islet
