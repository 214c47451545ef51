#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace islet {

class Engine;

// A component with the engine's lifecycle. The engine calls, on the main thread:
//   Awake     once, when the behaviour first sits on a node that is active in the hierarchy
//             (at once when added to an active node or instantiated from an active template);
//   OnEnable  each time it becomes enabled and active in the hierarchy (after Awake);
//   Start     once, at the beginning of the first frame after it was enabled;
//   Update    every frame while enabled and active, in creation order;
//   LateUpdate after routines and tweens, in creation order;
//   OnDisable when it stops being enabled and active; OnDestroy when it is destroyed.
// Copies (clones of templates) start their lifecycle afresh.
// The frame loop visits only behaviours that have an Update or a LateUpdate: the default
// implementations tell the engine there is none the first time they run, and the behaviour is
// not visited for that step again. An override therefore never calls Behaviour::Update or
// Behaviour::LateUpdate.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
  ~Behaviour() override;
  Behaviour* AsBehaviour() final { return this; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The application gained (true) or lost (false) the focus; it is about to quit.
  virtual void OnApplicationFocus(bool focus) { (void)focus; }
  virtual void OnApplicationQuit() {}

  // Engine bookkeeping.
  bool Awoken() const { return awoken_; }
  bool Started() const { return started_; }
  // Assigned when the engine registers the behaviour: the creation order of the frame loop.
  uint64_t CreationOrder() const { return order_; }

 private:
  friend class Engine;
  friend class Node;
  void RefreshActive();  // re-evaluates enable/disable after a change
  void SetLive(bool live);
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;       // OnEnable ran and OnDisable has not
  bool registered_ = false; // in the engine's behaviour list
  bool destroyed_ = false;
  bool noUpdate_ = false;      // the default Update ran: nothing to call each frame
  bool noLateUpdate_ = false;  // likewise for LateUpdate
  uint64_t order_ = 0;
};

}  // namespace islet
