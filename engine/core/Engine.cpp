/*
 * Runs the scene one frame at a time and ends the lives of its nodes and behaviours. Tick sets the
 * clocks, then passes control through systems, starts, updates and late updates, with
 * FlushDestroys at both ends. A behaviour reaches those passes through RegisterBehaviour and
 * LiveChanged, which keep three lists sorted by one creation number. Destroy only queues its
 * target; FlushDestroys and DestroyImmediate run the callbacks through RunDestroyCallbacks before
 * a node is detached and freed. Callbacks may change the scene, so many loops here work on weak
 * snapshots.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
Engine& Engine::Create() { return RegistryInstance(instance_); }

Engine::Engine() {
  sceneRoot_.reset(new Node("<scene>"));
  storageRoot_.reset(new Node("<storage>"));
  storageRoot_->activeSelf_ = false;
  storageRoot_->activeInHierarchy_ = false;
  // Empties the scene during registry teardown, and only while this engine is still the current
  // instance.
  SingletonRegistry::Get().AddTeardownHook([this] {
    if (instance_ == this) DestroyImmediate(sceneRoot_.get());
  });
}

Engine::~Engine() {
  // Callbacks run while both roots still exist. If the instance pointer is already null, these
  // calls run only the callbacks and the resets below free the nodes.
  DestroyImmediate(sceneRoot_.get());
  DestroyImmediate(storageRoot_.get());
  sceneRoot_.reset();
  storageRoot_.reset();
}

// OnDisable goes only to a live behaviour and OnDestroy only to one that has awoken. The mark is
// set before OnDestroy, so a destroy made from inside it returns at the first line.
void Engine::DestroyCallbacks(Behaviour* b) {
  if (b->destroyed_) return;
  if (b->live_) {
    b->SetLive(false);
    b->OnDisable();
  }
  b->destroyed_ = true;
  if (b->awoken_) b->OnDestroy();
}

void Engine::RunDestroyCallbacks(Node* root) {
  // Breadth-first snapshot: parents before children. Callbacks may destroy or move nodes.
  std::vector<Weak<Node>> order{Weak<Node>(root)};
  // Indexed because the list grows while it is read: a root A with children B and C, and D under
  // B, gives A, B, C, D.
  for (size_t i = 0; i < order.size(); ++i) {
    if (Node* n = order[i].Get())
      for (auto& ch : n->Children()) order.emplace_back(ch.get());
  }
  for (auto& w : order) {
    Node* n = w.Get();
    if (!n) continue;
    // From here on Destroy(Node*) ignores this node, so a callback cannot queue it again.
    n->destroying_ = true;
    std::vector<Weak<Component>> cs;
    for (auto& c : n->Components()) cs.emplace_back(c.get());
    for (auto& wc : cs)
      if (Component* c = wc.Get())
        if (Behaviour* b = c->AsBehaviour()) DestroyCallbacks(b);
  }
}

void Engine::Destroy(Node* node) {
  if (!node || node->destroying_ || !instance_) return;
  Engine& e = *instance_;
  // The two roots are never queued.
  if (node == e.sceneRoot_.get() || node == e.storageRoot_.get()) return;
  node->destroying_ = true;
  e.destroyNodes_.push_back(node);
}

void Engine::Destroy(Component* component) {
  if (!component || !instance_) return;
  // Nothing stops a component from being queued twice; the flush looks up each weak handle just
  // before using it.
  instance_->destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(Node* node) {
  if (!node) return;
  RunDestroyCallbacks(node);
  // Without a current instance only the callbacks run, and the node stays with its owner.
  if (!instance_) return;
  Engine& e = *instance_;
  if (node == e.sceneRoot_.get() || node == e.storageRoot_.get()) {
    // Keep the root; drop everything under it.
    while (node->ChildCount() > 0) {
      Node* ch = node->GetChild(node->ChildCount() - 1);
      // Catches behaviours that callbacks added after the first pass; those already destroyed are
      // skipped.
      RunDestroyCallbacks(ch);
      std::unique_ptr<Node> gone = ch->Detach();
    }
    // The callback pass marked the root too; the mark is cleared because the root stays in use.
    node->destroying_ = false;
    return;
  }
  Weak<Node> w(node);
  if (w) {
    std::unique_ptr<Node> gone = node->Detach();
  }
}

void Engine::ClearScene() {
  // Only direct children of the root are asked whether they persist; a node deeper down shares the
  // fate of its top-level ancestor.
  std::vector<Weak<Node>> doomed;
  for (auto& ch : sceneRoot_->Children())
    if (!ch->Persistent()) doomed.emplace_back(ch.get());
  for (auto& w : doomed)
    if (Node* n = w.Get()) DestroyImmediate(n);
}

void Engine::FlushDestroys() {
  // Callbacks may destroy more; loop until nothing is pending.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    std::vector<Weak<Component>> comps;
    // Swapped out first, so components queued by callbacks land in a fresh list for the next
    // round.
    comps.swap(destroyComponents_);
    for (auto& w : comps)
      if (Component* c = w.Get())
        if (Node* owner = c->GetNode()) owner->RemoveComponent(c);
    // Weak handles, because freeing one node can free another in the list: with a parent and its
    // child both queued, the child's handle is empty by its turn.
    std::vector<Weak<Node>> nodes;
    for (Node* n : destroyNodes_) nodes.emplace_back(n);
    destroyNodes_.clear();
    for (auto& w : nodes) {
      Node* n = w.Get();
      if (!n) continue;
      RunDestroyCallbacks(n);
      if (Node* still = w.Get()) std::unique_ptr<Node> gone = still->Detach();
    }
  }
}

int Engine::AddSystem(FramePhase phase, std::function<void()> step) {
  int id = nextSystemId_++;
  systems_[static_cast<size_t>(phase)].push_back(std::make_unique<System>(System{id, std::move(step)}));
  return id;
}

void Engine::RemoveSystem(int id) {
  for (auto& list : systems_) {
    auto it = std::find_if(list.begin(), list.end(), [id](auto& s) { return s->id == id; });
    if (it == list.end()) continue;
    // Erasing during a pass would shift the entries RunSystems is indexing and could destroy the
    // step now running.
    if (systemPasses_ > 0) {
      (*it)->id = 0;
      systemsRemoved_ = true;
    } else {
      list.erase(it);
    }
    return;
  }
}

void Engine::RunSystems(FramePhase phase) {
  static_assert(static_cast<size_t>(FramePhase::Tweens) + 1 == kPhaseCount);
  // Systems added by a step wait for the next pass.
  ++systemPasses_;
  auto& list = systems_[static_cast<size_t>(phase)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    System& s = *list[i];
    if (s.id != 0) s.step();
  }
  // Passes can nest, so only the outermost one erases, and in every phase, since a step may remove
  // a system of another phase.
  if (--systemPasses_ == 0 && systemsRemoved_) {
    for (auto& l : systems_) std::erase_if(l, [](const auto& s) { return s->id == 0; });
    systemsRemoved_ = false;
  }
}

void Engine::RegisterBehaviour(Behaviour* b) {
  if (b->registered_) return;
  b->registered_ = true;
  // Numbered before the insertion, because the lists are sorted by this number.
  b->order_ = nextOrder_++;
  behaviours_.Insert(b);
  // LiveChanged ignores unregistered behaviours, so one that was already live joins the update
  // lists here.
  if (b->live_) LiveChanged(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
  behaviours_.Remove(b);
  updaters_.Remove(b);
  lateUpdaters_.Remove(b);
  // Nulled in place; RunStarts skips null entries.
  std::replace(pendingStart_.begin(), pendingStart_.end(), b, static_cast<Behaviour*>(nullptr));
  b->registered_ = false;
}

void Engine::LiveChanged(Behaviour* b) {
  if (!b->registered_) return;
  if (b->live_) {
    if (!b->noUpdate_) updaters_.Insert(b);
    if (!b->noLateUpdate_) lateUpdaters_.Insert(b);
  } else {
    updaters_.Remove(b);
    lateUpdaters_.Remove(b);
  }
}

void Engine::DropUpdate(Behaviour* b) {
  // The flag outlasts the removal, so going live again does not put the behaviour back.
  b->noUpdate_ = true;
  updaters_.Remove(b);
}

void Engine::DropLateUpdate(Behaviour* b) {
  b->noLateUpdate_ = true;
  lateUpdaters_.Remove(b);
}

void Engine::NotifyFocus(bool focus) {
  // The receivers are fixed before the first call: a behaviour enabled by a callback is not told,
  // and one destroyed by a callback is skipped.
  std::vector<Weak<Behaviour>> live;
  for (Behaviour* b : behaviours_.Snapshot())
    if (b->live_) live.emplace_back(b);
  for (auto& w : live)
    if (Behaviour* b = w.Get()) b->OnApplicationFocus(focus);
}

void Engine::NotifyQuit() {
  std::vector<Weak<Behaviour>> live;
  for (Behaviour* b : behaviours_.Snapshot())
    if (b->live_) live.emplace_back(b);
  for (auto& w : live)
    if (Behaviour* b = w.Get()) b->OnApplicationQuit();
}

void Engine::QueueStart(Behaviour* b) { pendingStart_.push_back(b); }

int Engine::BehaviourCount() const { return behaviours_.Count(); }

void Engine::RunStarts() {
  // Starts may enable more behaviours; those start next frame.
  std::vector<Behaviour*> starts;
  starts.swap(pendingStart_);
  for (Behaviour* b : starts) {
    // A behaviour that is not live at its turn leaves the queue unstarted and needs another
    // QueueStart. One queued twice starts once.
    if (!b || b->started_ || !b->live_) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::Tick(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  ++frameCount_;
  // With dt 0.02 and a time scale of 0.5, the scaled delta is 0.01 while unscaled time advances by
  // 0.02. A scale of 0 still runs every pass, with a delta of 0.
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  unscaledTime_ += dt;
  time_ += deltaTime_;

  FlushDestroys();  // what was destroyed between frames goes before this frame runs
  RunSystems(FramePhase::Input);
  RunStarts();
  // Behaviours enabled during a pass join it when they come later in creation order; ones
  // created during it wait for their Start next frame.
  updaters_.Walk([](Behaviour* b) {
    if (b->started_ && b->live_) b->Update();
  });
  RunSystems(FramePhase::Routines);
  RunSystems(FramePhase::Tweens);
  lateUpdaters_.Walk([](Behaviour* b) {
    if (b->started_ && b->live_) b->LateUpdate();
  });
  FlushDestroys();
  inFrame_ = false;
}

}  // namespace islet
