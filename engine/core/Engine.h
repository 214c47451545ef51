#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/Object.h"

namespace islet {

class Behaviour;
class Component;
class Node;

// Where a system's step runs inside Engine::Tick.
enum class FramePhase { Input, Routines, Tweens };

// The frame loop and the scene. One instance per run (see SingletonRegistry). Tick(dt) runs
// one frame: input systems; Start of behaviours enabled since the last frame; Update of every
// enabled behaviour in creation order; routines; tweens; LateUpdate; deferred destroys.
class Engine {
 public:
  // Inline: the frame loop and every behaviour ask for it many times a frame.
  static Engine& Instance() { return instance_ ? *instance_ : Create(); }
  // True while an instance exists (teardown code asks before touching the scene).
  static bool Exists() { return instance_ != nullptr; }

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame of `dt` scaled-by-nothing seconds; the scaled delta is dt * TimeScale().
  void Tick(float dt);

  // The root of the live scene: nodes created without a parent go here.
  Node* SceneRoot() const { return sceneRoot_.get(); }
  // An inactive root where loaded templates are kept; nothing under it ever awakens.
  Node* StorageRoot() const { return storageRoot_.get(); }

  // Marks a node (with its subtree) or a component for destruction at the end of the frame
  // (between frames: at the start of the next one). It stays readable until then.
  static void Destroy(Node* node);
  static void Destroy(Component* component);
  // Destroys now, running OnDisable/OnDestroy first. For teardown; not inside a frame.
  static void DestroyImmediate(Node* node);
  // Destroys every non-persistent node of the scene now (a scene change).
  void ClearScene();

  // Time of the current frame.
  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int64_t FrameCount() const { return frameCount_; }
  double TimeSinceStart() const { return time_; }
  double UnscaledTimeSinceStart() const { return unscaledTime_; }
  bool InFrame() const { return inFrame_; }

  // Platform notifications, passed to every live behaviour in creation order.
  void NotifyFocus(bool focus);
  void NotifyQuit();

  // Display settings the game asks for; recorded (and applied by a window when there is one).
  int ScreenSleepTimeout() const { return screenSleepTimeout_; }
  void SetScreenSleepTimeout(int v) { screenSleepTimeout_ = v; }
  int VSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int v) { vSyncCount_ = v; }

  // Registers a step run at `phase` of every frame; the returned id removes it.
  int AddSystem(FramePhase phase, std::function<void()> step);
  void RemoveSystem(int id);

  // Behaviour bookkeeping, called by Behaviour and Node.
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  int BehaviourCount() const;
  // The behaviour became live or stopped being live.
  void LiveChanged(Behaviour* b);
  // The behaviour has no Update / LateUpdate of its own.
  void DropUpdate(Behaviour* b);
  void DropLateUpdate(Behaviour* b);

 private:
  static Engine& Create();
  static inline Engine* instance_ = nullptr;

  struct System {
    int id;
    std::function<void()> step;
  };
  static constexpr size_t kPhaseCount = 3;
  void RunSystems(FramePhase phase);
  void RunStarts();
  void FlushDestroys();
  static void RunDestroyCallbacks(Node* root);
  static void DestroyCallbacks(Behaviour* b);

  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<Node> storageRoot_;
  BehaviourList behaviours_;    // every registered behaviour
  BehaviourList updaters_;      // the live ones that may have an Update
  BehaviourList lateUpdaters_;  // the live ones that may have a LateUpdate
  uint64_t nextOrder_ = 1;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Node*> destroyNodes_;
  std::vector<Weak<Component>> destroyComponents_;
  // Each phase's systems in the order they were added. Each system is held on its own, so a
  // running step stays in place while steps add systems; a system removed during a pass is
  // only marked (id 0) and erased after it.
  std::array<std::vector<std::unique_ptr<System>>, kPhaseCount> systems_;
  int systemPasses_ = 0;
  bool systemsRemoved_ = false;
  int nextSystemId_ = 1;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  int64_t frameCount_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  bool inFrame_ = false;
  int screenSleepTimeout_ = 0;
  int vSyncCount_ = 1;
};

// Shorthands for the current frame's time.
struct Time {
  static float DeltaTime() { return Engine::Instance().DeltaTime(); }
  static float UnscaledDeltaTime() { return Engine::Instance().UnscaledDeltaTime(); }
  static float TimeScale() { return Engine::Instance().TimeScale(); }
  static void SetTimeScale(float s) { Engine::Instance().SetTimeScale(s); }
  static int64_t FrameCount() { return Engine::Instance().FrameCount(); }
  static double TimeSinceStart() { return Engine::Instance().TimeSinceStart(); }
  static double UnscaledTimeSinceStart() { return Engine::Instance().UnscaledTimeSinceStart(); }
};

}  // namespace islet
